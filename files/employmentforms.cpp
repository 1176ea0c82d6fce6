/*
 * Defines the layout of jpt.dat and reads and writes a department's employment forms through it,
 * with no checks of its own beyond the capacity given to the count.
 */
#include "files/employmentforms.h"

namespace kotori::files {

const Layout<EmploymentFormList>& employmentFormsLayout() {
  static const Layout<EmploymentFormList> layout = [] {
    Layout<EmploymentForm> form;
    form.field("Id", &EmploymentForm::id).field("Name", &EmploymentForm::name).field("Abbrev", &EmploymentForm::abbrev);
    Layout<EmploymentFormList> l;
    // The count stands before the entries it announces. Without a tolerant call, a file cut off
    // within the entries fails as a whole instead of leaving a shortened list that could be saved
    // back.
    l.emptiesTarget()
        .count("EmploymentFormCount", ValueType::Integer, &EmploymentFormList::forms, kEmploymentFormCapacity)
        .entries("EmploymentForms", &EmploymentFormList::forms, form);
    return l;
  }();
  return layout;
}

constexpr DataFile<EmploymentFormList> kEmploymentFormsFile{
    .name = "jpt", .description = "employment forms of a department", .place = FileKind::Place::Department,
    .fileName = "jpt.dat", .layout = employmentFormsLayout};

ReadResult readEmploymentForms(const DataFolder& folder, const QString& dept, EmploymentFormList& list) {
  return kEmploymentFormsFile.read(folder, dept, list);
}

WriteResult writeEmploymentForms(const DataFolder& folder, const QString& dept, const EmploymentFormList& list) {
  return kEmploymentFormsFile.write(folder, dept, list);
}

}  // namespace kotori::files
