#pragma once
// The numbered texts that code puts on screen: file-dialog filters, message
// texts and combo-box names. They hold English texts and are re-read from the
// loaded language file whenever a window is translated.
//
// The messages and strings that language files number 1 to 50 are followed
// by the program's own texts (language-file Ids 51 and up): a language file
// translates them the same way, and numbers other versions' files use are
// never taken for them.

#include <QString>

#include <array>
#include <iterator>

class QObject;

// The program's own messages: entries of TransMessages from 50 on.
enum class TMsg : int {
  ImageCopyFailed = 50,
  GroupNumberRange,       // %s: the highest group number
  OnlyWebAddressesOpen,
  LanguageFileUnreadable,  // %s: line break, file, line break, reason
  MapFileIncomplete,       // followed by the problems, one a line
  MoreProblems,            // %s: how many more
  ReplaceExistingFile,     // %s: file, line break
  BrowserCannotOpen,       // %s: line break, page
  // What a map file lacks (the lines under MapFileIncomplete).
  MapItemMissing,       // %s: where, item
  MapDataMissing,       // %s: where, data id
  MapBoundNotNumber,    // %s: item, text
  MapSizeNotSize,       // %s: item, text
  MapInfoMissing,
  MapIdNotFolderName,   // %s: id
  MapModuleOutside,     // %s: src
  MapRegionWithoutId,   // %s: position
  MapPictureOutside,    // %s: src
  MapTypeNotSaved,
  MapFileUnreadable,    // %s: path
  // Why an older project could not be converted (after "Error: ").
  OldModuleMissing,     // %s: file
  OldRegionUnnamed,     // %s: file, region id
  OldCannotWrite,       // %s: file
  OldInfoMissing,       // %s: file
  OldInfoNotTaken,      // %s: file, item, template file
  OldDefaultsMissing,   // %s: file
  OldMapUnnamed,        // %s: file
  OldMapIdInvalid,      // %s: file, id
  // Why a language file could not be read.
  LanguageFileMissing,       // %s: file
  LanguageElementMissing,    // %s: file
  // Template packages, the map update and custom map pictures.
  DownloadCancelled,
  PackageNotInstalled,
  MapTemplateMissing,     // %s: the map id
  MapImageCopyFailed,
  PictureUnreadable,      // %s: the reason
  // The map image export.
  ImageSaveError,         // %s: file, line break, reason
  NoPageToExport,
  PageTooLarge,           // %s: width, height
  // Publishing.
  PublishCopyFailed,      // %s: line break, the files one a line
  // Tables, info-box pictures and icons.
  DataFileWriteFailed,   // %s: file (reason)
  DataFileReadFailed,    // %s: file
  PictureCopyFailed,     // %s: file (reason)
  NotAPicture,           // %s: file
  FilesNotAdded,         // %s: line break, the files one a line
  // The latitude/longitude imports.
  ImportNoPosition,
  ImportSaveFailed,       // %s: line break, file and reason
  // Template packages that cannot be installed.
  PackageUnreadable,      // %s: line break, the reason
  PackageEmpty,
  // The package download and the FTP upload.
  DownloadTooLarge,            // %s: the size limit
  DownloadNoSpace,             // %s: free space, folder
  FtpListingTooLarge,          // %s: folder, size limit, line limit
  FtpPwdRefused,               // %s: the server's reply
  FtpRenameRefused,            // %s: temporary file, target, reply
  FtpRenameRefusedOldDeleted,  // %s: target, temporary file, reply, temporary file
  // What the tables tell about data files and take-overs.
  GridFileIsUtf8,
  GridSaveAsUnicodeText,
  GridFileLooksQuoted,    // %s: line, column, the cell
  GridLineCounts,         // %s: lines of the data, rows of the table
  GridLineDiffers,        // %s: line, what the data has, what the table has
  GridLineMissing,        // %s: line, what the table has
  GridLineExtra,          // %s: line, what the data has
  GridLinesTaken,         // %s: rows taken, data lines
  GridNothingTaken,       // %s: what the first data line names
  DataFileTooLarge,       // %s: file, its size in MB, the limit in MB
  // Publishing: what could not be written, what was left out and why,
  // an incomplete publish, and the publishes refused.
  PublishNotWritten,          // %s: file, reason
  PublishLeftOutNotShown,     // %s: file
  PublishLeftOutNotItsName,   // %s: file
  PublishLeftOutHidden,       // %s: file
  PublishLeftOutFolder,       // %s: folder
  PublishLeftOutLink,         // %s: link
  PublishFilesNotWritten,     // %s: how many, the reason
  PublishIncomplete,
  PublishDocumentUnreadable,  // %s: the reason
  PublishIntoWorkFolder,      // %s: the folder
  PublishPageRenamed,         // %s: the page published, the page the project's name gives, why
  PublishLeftOutName,         // %s: file
  PublishNameInTheWay,        // %s: the path, the reason
  PublishKeptWithItsDocument,
  PublishMapPictureLeftOut,   // %s: the map picture
  PublishMapMovieLeftOut,     // %s: the map movie, why
  PublishFolderIsLink,        // %s: the folder
  PublishPageNameTaken,       // %s: the file taken
  PublishLeftOutTaken,        // %s: file
  PublishTwinNameTaken,       // %s: file, the name its twin would take
  PublishTwinTooLarge,        // %s: file, the size limit
  TwinNotRemoved,             // %s: the system's reason
  PublishPageNameMisread,     // %s: the document copy otherwise, the name it is read as
  PublishNameStays,           // %s: the path, the reason
  PublishMapMissing,          // %s: the map file
  PublishMapNamedAsPlayer,    // %s: the map file
  PublishLeftOutMissing,      // %s: file
  // Saving the project: the file the system refused, and a document the
  // archive would leave out.
  SaveFileNotWritten,         // %s: the file written, the system's reason
  SaveDocumentIsLink,         // %s: the document, the project file
  SaveFileNotRead,            // %s: the file, the system's reason
  SaveDocumentNotAFile,       // %s: the document, the project file
  // A data file chosen that is a folder, a pipe or a device.
  DataFileNotAFile,           // %s: file
  // The note of a page published under another name than the project's:
  // why, rule by rule, and the characters it names.
  PublishPageNameTakenCase,   // %s: the file taken
  PublishPageNameUnread,      // %s: the document copy otherwise
  // %s: the document copy otherwise, the file it is read as
  PublishPageNameMisreadAsTaken,
  // %s: the document copy otherwise, the name it is read as, the file taken
  PublishPageNameMisreadAsTakenCase,
  PublishPageNameControl,     // %s: the control characters
  PublishPageNameSemicolon,
  PublishPageNameColon,
  PublishPageNameHidden,
  PublishPageNameServerPart,  // %s: the parts
  PublishPageNameHalfPair,    // %s: the halves
  PublishPageNameLeadingBlank,
  PublishPageNameEscape,
  PublishPageNameBackslash,
  PublishCharacterTab,
  PublishCharacterLineBreak,
  PublishCharacterReturn,
  // Publishing: a copy another file took the place of before its twin was made.
  PublishCopyReplaced,        // %s: the copy
  PublishMapNamedAsDocument,  // %s: the map file, the name it takes
  // The upload: a file it could not read, what it left out and why.
  FtpFileUnreadable,          // %s: the file on the server, the system's reason
  UploadLeftOut,              // %s: line break, the files one a line
  UploadLeftOutLink,          // %s: file
  UploadLeftOutNotRegular,    // %s: file
  UploadLeftOutUnreadable,    // %s: file, the system's reason
  UploadLeftOutName,          // %s: file
  UploadFolderReplaced,       // %s: folder
  UploadFolderUnreadable,     // %s: folder, the system's reason
  UploadIncompleteTitle,      // over the files an upload did not send, where "Connection Failed" stands otherwise
  End
};

// The program's own strings: entries of TransStrings from 50 on.
enum class TStr : int {
  CaptionWarning = 50,
  CaptionInformation,
  CaptionError,
  CaptionConfirm,
  FontColorTitle,
  TooltipSample,  // the text of the tooltip style preview
  End
};

// File-dialog filters in the form "Description|*.a;*.b|Other|*.c".
extern std::array<QString, 20> TransFilters;
extern std::array<QString, static_cast<std::size_t>(TMsg::End)> TransMessages;
extern std::array<QString, static_cast<std::size_t>(TStr::End)> TransStrings;

// One of the program's own texts as the tables hold it; its English text
// while the tables are not filled yet.
QString LocalText(TMsg id);
QString LocalText(TStr id);

// The entries of TransMessages that the project-document writers show: "Can't
// open xml file" and "Error in saving project file!".
inline const QString& CantOpenXmlText() { return TransMessages[3]; }
inline const QString& SaveErrorText() { return TransMessages[5]; }
// Publishing: the files a publish could not copy ("%s" a line break, "%s"
// the list), and the refusal of an address that is not a web address.
inline QString UncopiedFilesText() { return LocalText(TMsg::PublishCopyFailed); }
inline QString OnlyWebAddressText() { return LocalText(TMsg::OnlyWebAddressesOpen); }
// The map image export's failures: the file, a line break and the reason; no
// page shown; a page too large for one picture (width, height).
inline QString ImageSaveErrorText() { return LocalText(TMsg::ImageSaveError); }
inline QString NoPageToExportText() { return LocalText(TMsg::NoPageToExport); }
inline QString PageTooLargeText() { return LocalText(TMsg::PageTooLarge); }

// Template packages, map update and custom map images.
inline QString DownloadCancelledText() { return LocalText(TMsg::DownloadCancelled); }
inline QString PackageNotInstalledText() { return LocalText(TMsg::PackageNotInstalled); }
inline QString MapTemplateMissingText() { return LocalText(TMsg::MapTemplateMissing); }  // %s: the map id
inline QString MapImageCopyFailedText() { return LocalText(TMsg::MapImageCopyFailed); }
inline QString PictureUnreadableText() { return LocalText(TMsg::PictureUnreadable); }  // %s: the reason

// Fills the three tables with their English texts; the other entries are emptied.
void InitGlobalStrings();

// Resets the tables to English, translates `form` and its components from the
// language file the Localizer holds (keys below `prefix`), then re-reads every
// table entry n from the language file's item n + 1. An entry the file lacks
// stays English.
void TranslateForm(QObject* form, const QString& prefix);
