#pragma once
// Installing a template package file into the program folder: unpack it into
// the install folder (the archive checked as a whole first), check it, ask
// before replacing what is installed, copy the templates and modules that the
// manifest names (nothing else of the archive), and record them in
// installed.xml. The install folder is emptied again whatever happens.
//
// All or nothing: each template or module folder is made whole in a hidden
// staging folder beside the installed ones (the installed folder's files
// first, then the package's over them) and moved into place by renames only
// when every copy succeeded; the record is written last, and a failure puts
// the old folders back. An id that differs from an installed folder or record
// only in letter case replaces that one.

#include <QString>


struct TPackageInstallTexts {
  // Shown in the window's status line.
  QString NotValid = QStringLiteral("This is not a valid map template package file");
  // Message boxes.
  QString CannotOpenXml = QStringLiteral("Can't open xml file");
  QString MapsAndModulesExist =
      QStringLiteral("Maps and modules already exist, continue to replace/upgrade with current one?");
  QString MapsExist = QStringLiteral("Maps already exist, continue to replace/upgrade with current one?");
  QString ModulesExist = QStringLiteral("Modules already exist, continue to replace/upgrade with current one?");
  QString Installed = QStringLiteral("Template package installed successfully");
  QString NotInstalled = QStringLiteral("The template package could not be installed into the program folder.");
  // A box: a line break and the reason follow.
  QString Unreadable = QStringLiteral("The template package file could not be read:%s%s");
  // Shown in the status line.
  QString NothingToInstall = QStringLiteral("The template package holds no maps and no modules; nothing was installed.");
};

enum class TPackageInstallStatus {
  Installed,
  Declined,       // No to the replace question
  NotValid,       // not extracted, or not a valid package
  CannotOpenXml,  // installed.xml or package.xml did not load
  NotInstalled,   // a copy or the record failed; the program folder is as it was
  NothingToInstall,  // a valid package that names no map and no module
};

struct TPackageInstallResult {
  TPackageInstallStatus Status = TPackageInstallStatus::NotValid;
  QString StatusText;  // for the status line; empty when a box said it
  QString PackageId;
};

// Installs `packageFile` into AppDir (Maps/, Modules/, installed.xml) through
// InstallDir. Message boxes go through the seam: the replace question, a
// package file that cannot be read, "Can't open xml file", the failure and
// the success.
TPackageInstallResult InstallTemplatePackage(const QString& packageFile, const TPackageInstallTexts& texts = {});

// Copies a package file chosen by the user into `downloadDir` under its own
// name (replacing a file of that name) and gives the copy's path; empty when
// `file` is not a file or the copy fails. A file already in `downloadDir`
// is used where it is.
QString StagePackageFile(const QString& file, const QString& downloadDir);
