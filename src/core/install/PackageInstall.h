#pragma once
// Installing a template package file into the program folder: unpack it into
// the install folder (the archive checked as a whole first), check it, ask
// before replacing what is installed, copy the templates and modules that the
// manifest names (nothing else of the archive), and record them in
// installed.xml. The install folder is emptied again whatever happens.
//
// A package brings maps, never code: of a template's folder only its
// pictures, its map movie (written anew from the region outlines the player
// takes) and its map.xml (written anew by the program's XML writer) are
// installed, of a module's folder only its style sheets (".swf") and
// pictures, each checked by its content (AllowedFiles.h). Every other file
// (scripts, pages, server programs, hidden files, anything else) is not
// installed, and neither stays such a file of an installed folder that the
// package replaces. The status line names what was left out.
//
// The archive must unpack to no more than kZipMaxUnpackedSize and fit on
// the disk of the install folder; the refusal names both sizes.
//
// All or nothing: each template or module folder is made whole in a hidden
// staging folder beside the installed ones (the installed folder's files
// first, then the package's over them) and moved into place by renames only
// when every copy succeeded; the record is written last, and a failure puts
// the old folders back. An id that differs from an installed folder or record
// only in letter case replaces that one.

#include <QString>
#include <QStringList>

#include "platform/base/ZipArchive.h"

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
  // The status line after an installation that left files out. %s: their
  // names (the first ten, then how many in all).
  QString LeftOut = QStringLiteral("Only pictures and map files are installed; left out: %s");
  // Boxes of Unreadable's kind for a package refused for its size. %s: what
  // it unpacks to, then the largest a package may be.
  QString TooLarge = QStringLiteral("The template package unpacks to %s, more than the %s a package may take.");
  // %s: what it unpacks to, the bytes free, the folder.
  QString NoSpace = QStringLiteral("The template package unpacks to %s, but only %s is free on the disk of %s.");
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
  // The package's files that were not installed because they are of no kind
  // a map shows, relative to the package ("Maps/usa/page.htm"), in the
  // order met.
  QStringList LeftOut;
};

// Installs `packageFile` into AppDir (Maps/, Modules/, installed.xml) through
// InstallDir. Message boxes go through the seam: the replace question, a
// package file that cannot be read, "Can't open xml file", the failure and
// the success.
// `limits` are the archive's (tests pass a free space of their own).
TPackageInstallResult InstallTemplatePackage(const QString& packageFile, const TPackageInstallTexts& texts = {},
                                             const TZipLimits& limits = {});

// Copies a package file chosen by the user into `downloadDir` under its own
// name (replacing a file of that name) and gives the copy's path; empty when
// `file` is not a regular file or a link to one (a named pipe, a device or
// a folder is opened without waiting and never read) or the copy fails. A
// file already in `downloadDir` is used where it is.
QString StagePackageFile(const QString& file, const QString& downloadDir);
