#pragma once
// Installing a template package file into the program folder: unpack it into
// the install folder (the archive checked as a whole first), check it, ask
// before replacing what is installed, copy the templates and modules that the
// manifest names (nothing else of the archive), and record them in
// installed.xml. The install folder is emptied again whatever happens.

#include <QString>

#include "core/project/ProjectFile.h"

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
  TProjectFileTexts Unzip;
};

enum class TPackageInstallStatus {
  Installed,
  Declined,       // No to the replace question
  NotValid,       // not extracted, or not a valid package
  CannotOpenXml,  // installed.xml or package.xml did not load
  NotInstalled,   // a copy or the record failed
};

struct TPackageInstallResult {
  TPackageInstallStatus Status = TPackageInstallStatus::NotValid;
  QString StatusText;  // for the status line; empty when a box said it
  QString PackageId;
};

// Installs `packageFile` into AppDir (Maps/, Modules/, installed.xml) through
// InstallDir. Message boxes go through the seam: the replace question, the
// unpacking errors, "Can't open xml file", the failure and the success.
TPackageInstallResult InstallTemplatePackage(const QString& packageFile, const TPackageInstallTexts& texts = {});

// Copies a package file chosen by the user into `downloadDir` under its own
// name (replacing a file of that name) and gives the copy's path; empty when
// `file` is not a file or the copy fails. A file already in `downloadDir`
// is used where it is.
QString StagePackageFile(const QString& file, const QString& downloadDir);
