#pragma once
// Finding many files of one folder with one listing of it. findFile
// (files/datafolder.h) lists the folder where a file of the asked name does
// not stand, to find one whose name differs only in case; while a
// FolderListingScope lives on this thread, each folder is listed at most
// once and its listing asked again, so that a load of many months (some of
// them asking for names that are not there) lists the store's folder once.
// A file the one writer adds drops the listings. Scopes nest.
//
//   const files::FolderListingScope listing;
//   for (...) files::loadVoucherMonth(folder, store, year, month, vouchers);
#include <QString>

namespace kotori::files {

class FolderListingScope {
 public:
  FolderListingScope();
  ~FolderListingScope();
  FolderListingScope(const FolderListingScope&) = delete;
  FolderListingScope& operator=(const FolderListingScope&) = delete;
};

// Drops the listings kept (a file was added).
void forgetFolderListings();

// The path of a month file's older name (olderFileName) in the folder of the
// plain name's file plainPath. The older name is read only where the plain
// one cannot be: when a file stands under the plain name it is taken as it
// is spelt, without listing the folder; else it is found as findFile finds
// it, in any case.
QString olderMonthPath(const QString& plainPath, const QString& olderFileName);

}  // namespace kotori::files
