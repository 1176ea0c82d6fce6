#include "files/employmentforms.h"

namespace kotori::files {

namespace {

const QString kFileName = QStringLiteral("jpt.dat");

}  // namespace

const Layout<EmploymentFormList>& employmentFormsLayout() {
  static const Layout<EmploymentFormList> layout = [] {
    Layout<EmploymentForm> form;
    form.field("Id", &EmploymentForm::id).field("Name", &EmploymentForm::name).field("Abbrev", &EmploymentForm::abbrev);
    Layout<EmploymentFormList> l;
    l.emptiesTarget()
        .count("EmploymentFormCount", ValueType::Integer, &EmploymentFormList::forms, kEmploymentFormCapacity)
        .entries("EmploymentForms", &EmploymentFormList::forms, form);
    return l;
  }();
  return layout;
}

FileKind employmentFormsKind() {
  return makeKind<EmploymentFormList>("jpt", "employment forms of a department", FileKind::Place::Department,
                                      "jpt\\.dat", employmentFormsLayout);
}

ReadResult readEmploymentForms(const DataFolder& folder, const QString& dept, EmploymentFormList& list) {
  return readFile(folder.deptFile(dept, kFileName), employmentFormsLayout(), list);
}

WriteResult writeEmploymentForms(const DataFolder& folder, const QString& dept, const EmploymentFormList& list) {
  return writeFile(folder.deptFile(dept, kFileName), employmentFormsLayout(), list);
}

}  // namespace kotori::files
