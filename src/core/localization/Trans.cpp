/*
 * Keeps three global tables of on-screen texts and fills them in two layers: English first, then
 * whatever the loaded language file translates. InitGlobalStrings writes the English layer, the
 * shared low entries through Fill and the program's own texts from entry 50 on through FillOwn.
 * TranslateForm repeats that reset for each window and then lays the Localizer's texts over it.
 * LocalText reads the program's own entries and works even before the first fill, because it falls
 * back to the constant English arrays. A text's position is its identity throughout: it ties
 * together the enum value, the array entry and the number in the language file.
 */
#include "core/localization/Trans.h"

#include "core/localization/dsLocalization.h"

// The tables start out as empty strings and stay so until InitGlobalStrings or TranslateForm has
// run. Code that reads an entry below 50 directly, as CantOpenXmlText does, gets no English
// fallback before that.
std::array<QString, 20> TransFilters;
// End is one past the last message, so using it as the size gives each enum value a slot of its
// own, with the entries 0 to 49 in front for the shared messages.
std::array<QString, static_cast<std::size_t>(TMsg::End)> TransMessages;
std::array<QString, static_cast<std::size_t>(TStr::End)> TransStrings;

namespace {

// The first table entry of the program's own texts, equal to the first value of both TMsg and
// TStr. Subtracting it turns an enum value into an index of the constant arrays: GroupNumberRange
// is 51, so its English text is kOwnMessages[1], and language files number it 52. Moving the
// boundary would renumber all those texts for existing language files.
constexpr std::size_t kOwnFrom = 50;

// The English texts of the program's own messages, in the order of TMsg.
constexpr const char* kOwnMessages[] = {
    "Can't copy the image file!",
    "The group number must be a whole number from 0 to %s.",
    "Only web addresses beginning with http:// or https:// can be opened.",
    "The language file could not be read:%s%s%s%s",
    "The map file of this project is incomplete; the missing values were left empty:",
    "(%s more)",
    "%s already exists.%sDo you want to replace it?",
    "The page could not be opened in the web browser:%s%s",
    "%s/%s is missing",
    "%s has no data \"%s\"",
    "geoinfo/%s \"%s\" is not a number",
    "info/%s \"%s\" is not a size",
    "info is missing",
    "info/id \"%s\" is not a plain folder name",
    "module src \"%s\" leaves the Modules folder; ignored",
    "land %s has no id; left out",
    "the map picture \"%s\" is not in the project folder; ignored",
    "the map type could not be saved",
    "%s could not be read",
    "%s: the standard module is missing",
    "%s: region %s has no name",
    "cannot write %s",
    "%s: /mapdata/info is missing",
    "%s: info/%s cannot be taken from %s",
    "%s: module or land defaults are missing",
    "%s: the map is not named",
    "%s: \"%s\" is not a valid map id",
    "no language file: %s",
    "%s: no Localization element",
    "The download was cancelled.",
    "The template package could not be installed into the program folder.",
    "Map template (id: %s) is not installed, so the map was not updated.",
    "The map image could not be copied into the project.",
    "The picture cannot be read: %s",
    "The map image could not be saved to %s:%s%s",
    "There is no map page to export. Please wait until the preview shows the map.",
    "The page is too large to be drawn into one picture (%s x %s pixels).",
    "These files could not be copied into the published folder:%s%s",
    "The data file could not be written: %s",
    "The data file could not be read: %s",
    "The picture could not be copied into the project: %s",
    "This is not a GIF, JPEG or PNG picture: %s",
    "These files were not added:%s%s",
    "The positions cannot be placed on this map: its latitude and longitude bounds are missing or the same. "
    "Nothing was added.",
    "The map document could not be saved; nothing was added:%s%s",
    "The template package file could not be read:%s%s",
    "The template package holds no maps and no modules; nothing was installed.",
    "The download was stopped: the package is larger than %s, the largest package that can be installed.",
    "The download was stopped: the package is larger than the %s free in %s.",
    "The server's listing of %s is larger than %s or %s lines, so it was not read.",
    "The server named its current folder with a line break, so the folder was not used: %s",
    "The file was uploaded as %s, but the server would not rename it to %s (%s). It is left on the server under its "
    "temporary name.",
    "The server would not replace %s, so the old file was deleted, but it then refused to rename %s to it (%s). The "
    "new file is kept on the server as %s.",
    "The file is UTF-8 text; it must be saved as Unicode (UTF-16).",
    "To save it so in LibreOffice Calc: File > Save As, the file type \"Text CSV (.csv)\", tick \"Edit filter "
    "settings\", then choose the character set \"Unicode (UTF-16)\", the field delimiter {Tab} and an empty string "
    "delimiter, and leave \"Quote all text cells\" unticked. Other spreadsheets call this format \"Unicode Text\".",
    "The file looks quoted: line %s, column %s holds “%s”. Cells are taken as they stand, quotes included; save the "
    "file again without a text delimiter.",
    "The data has %s lines and the table %s rows, the title row included.",
    "Line %s is the first that differs: the data has “%s” where the table has “%s”.",
    "Line %s is the first that differs: the data ends before it, where the table has “%s”.",
    "Line %s is the first that differs: the table has no row for “%s”.",
    "%s rows were taken from %s data lines.",
    "No line of the data names a row of the table, so nothing was changed. The first data line names “%s”.",
    "The data file %s is %s MB, more than the %s MB a data file may have, so it was not read and nothing was "
    "changed. Split it into smaller files.",
    "%s could not be written: %s",
    "%s was left out: it is of no kind the map shows",
    "%s was left out: its content is not of the kind its name says",
    "%s was left out: it is a hidden file",
    "%s was left out: it is a subfolder",
    "%s was left out: it is a symbolic link",
    "The map was not published completely: %s of its files could not be written into the published folder (%s). "
    "Where an earlier publish left a copy of such a file, the folder keeps it. The files are listed under Details.",
    "The map was not published completely",
    "The map was not published: its project document cannot be read (%s). Nothing in the published folder was "
    "changed.",
    "The map cannot be published into %s: publishing there would write into the work folder of the open project. "
    "Please choose another folder.",
    "The page was published as %s, not %s: %s. Link to the page under its published name.",
    "%s was left out for its name: a web server may act on a part of it or of its folder's name (as on \".php\" "
    "in \"shell.php.png\"). Add the picture again, which stores it under a name that is published, or rename it.",
    "The map was not published: %s cannot be written (%s). Nothing in the published folder was changed.",
    "the earlier one is kept, as the page, the document copy it names and the copy's twin are replaced together "
    "or not at all",
    "%s, the map's picture, was left out: it is no GIF, JPEG or PNG picture under a name that is published, so the "
    "published page shows no map. Load the picture again under Custom Map Options (a picture of another kind is "
    "converted as it is taken in), then publish again.",
    "%s, the map movie, was left out (%s), so the published page shows no map. Update the map with File > Update "
    "Map in Project, or choose another map, then publish again.",
    "The map was not published: %s is a symbolic link. Publishing writes only into folders of the folder you chose, "
    "never where a link leads. Nothing in the published folder was changed. Remove the link or put a folder in its "
    "place, or choose another folder, then publish again.",
    "the document copy beside it would take the name of olvanta/%s, a file of the map that the program "
    "publishes, so \"_\" was added to its name",
    "%s was left out: the program publishes a file of its own under that name",
    "%s, which the project document names, is not shown on a page opened from the disk: the copy of it that such a "
    "page reads would take the name of %s, a file the program publishes",
    "%s is not shown on a page opened from the disk: it is larger than %s, the largest file such a page can be given "
    "a copy of",
    "an older copy of it for pages opened from the disk is there and cannot be removed (%s)",
    "otherwise the map player would read the document copy beside the page, olvanta/%s, as olvanta/%s",
    "The map was not published: %s, which publishing removes as it would tell of a file this publish does not "
    "write, cannot be removed (%s). Nothing in the published folder was changed.",
    "The map was not published: its map file %s is not in the project. Choose the map again (File > Update Map in "
    "Project, or the map picture under Custom Map Options), then publish again. Nothing in the published folder was "
    "changed.",
    "The map was not published: its map file %s has the name of a file of the map player, which the program "
    "publishes itself. Load the map picture again under Custom Map Options, which stores it under a name of its "
    "own, then publish again. Nothing in the published folder was changed.",
    "%s was left out: the project has no such file",
    "%s could not be written: %s",
    "The project was not saved: its document %s is a symbolic link, or lies in a folder that is one, and a project "
    "file holds no links, so it would have been saved without its document. %s was not changed. Put the document "
    "itself in the place of the link, then save again.",
    "%s could not be read: %s",
    "The project was not saved: its document %s is not a file but a folder (or another kind of entry), so it "
    "would have been saved without its document. %s was not changed. Put the document itself at that name, then "
    "save again.",
    "%s is not a file but a folder, a pipe or a device, so it was not read and nothing was changed. Choose a data "
    "file.",
    "the document copy beside it would take the name of olvanta/%s, a file of the map that the program publishes "
    "(many web servers take names without regard to letter case), so \"_\" was added to its name",
    "otherwise the map player would read no file for the document copy beside the page, olvanta/%s",
    "otherwise the map player would read the document copy beside the page, olvanta/%s, as olvanta/%s, a file of "
    "the map that the program publishes",
    "otherwise the map player would read the document copy beside the page, olvanta/%s, as olvanta/%s, which "
    "many web servers take for olvanta/%s, a file of the map that the program publishes, as they take names "
    "without regard to letter case",
    "the project's name holds a control character, which no name of a published file may hold (%s), so each such "
    "character was written with \"_\"",
    "some web servers end a name at \";\", so each \";\" in the project's name was written with \"_\"",
    "a \":\" in a name stands for a stream of the file on Windows, so each \":\" in the project's name was "
    "written with \"_\"",
    "a web server hides a file whose name starts with \".\", so the \".\" at the start of the project's name was "
    "written with \"_\"",
    "a web server may act on a part of the project's name (%s), so each \".\" in it was written with \"_\"",
    "the project's name holds half of a character (%s), which no web address can carry, so each such half was "
    "written with \"_\"",
    "the map player drops blanks at the start of a name, so each blank at the start of the project's name was "
    "written with \"_\"",
    "the map player takes \"%%\" for the start of an escape, so each \"%%\" in the project's name was written "
    "with \"_\"",
    "the map player reads no name with \"\\\", so each \"\\\" in the project's name was written with \"_\"",
    "a tab",
    "a line break",
    "a carriage return",
    "%s was replaced by another file after this publish wrote it, so no copy of it was made for a page opened "
    "from the disk",
    "The map was not published: its map file %s takes the name of %s, which publishing gives the page's copy of "
    "the project document or that copy's twin. Load the map picture again under Custom Map Options, which stores "
    "it under a name of its own, or save the project under another name, then publish again. Nothing in the "
    "published folder was changed.",
    "%s was not stored: the local file could not be read (%s).",
    "The upload is not complete: the files below were not sent; every other file was. A file that has become a "
    "link or anything but a file since the upload listed the folder is never sent, nor is a folder entered that "
    "is no longer the one listed: someone else may be changing the published folder. Look at it, then upload "
    "again.%s%s",
    "%s: it is a symbolic link now",
    "%s: it is no regular file now (a folder, a pipe or a device)",
    "%s: it could not be opened (%s)",
    "%s: its name is no text that can be sent to the server",
    "%s: the folder is a symbolic link or another folder now, so nothing in it was sent",
    "%s: the folder could not be opened (%s), so nothing in it was sent",
    "Upload Not Complete",
};
// Catches a message added to only one of the enum and the array, and also a forgotten comma, which
// would join two neighbouring literals into one entry. It compares counts only: two texts in
// swapped order still compile and appear in each other's place. A new message belongs directly
// before End and at the end of the array, since one put in the middle shifts the language-file
// number of every message after it.
static_assert(std::size(kOwnMessages) == static_cast<std::size_t>(TMsg::End) - kOwnFrom);

// The English texts of the program's own strings, in the order of TStr.
constexpr const char* kOwnStrings[] = {"Warning", "Information", "Error", "Confirm", "Font Color", "Tooltip"};
// End is 56 here, so exactly six texts are required. As with the messages, the order is not
// checked, only the count.
static_assert(std::size(kOwnStrings) == static_cast<std::size_t>(TStr::End) - kOwnFrom);

// Overwrites the whole table: the given texts go to the front, and entries after them end up
// empty. It therefore has to run before FillOwn, whose entries it would wipe.
template <std::size_t N>
void Fill(std::array<QString, N>& table, std::initializer_list<const char*> texts) {
  // Q_ASSERT is compiled out of release builds and the array's operator[] checks no bounds, so
  // keeping the list within N entries is up to whoever extends it. For messages and strings the
  // tighter limit is 50 texts, because FillOwn writes from entry 50 on and would replace the ones
  // beyond it.
  Q_ASSERT(texts.size() <= N);
  // Clearing first removes translations left from an earlier language, including those in entries
  // the list below does not reach.
  for (QString& entry : table) entry.clear();
  std::size_t i = 0;
  for (const char* text : texts) table[i++] = QString::fromUtf8(text);
}

// Writes the program's own texts behind the shared ones and leaves the entries below 50 alone.
// Both sizes are deduced from the arguments, so one template serves messages and strings.
template <std::size_t N, std::size_t M>
void FillOwn(std::array<QString, N>& table, const char* const (&texts)[M]) {
  // Rejects at compile time a table paired with the wrong array, and ensures that the loop ends
  // exactly at the last entry. For the strings this is 50 + 6 == 56.
  static_assert(kOwnFrom + M == N);
  // The texts hold characters outside ASCII, such as the curly quotes around cell contents, so
  // they have to be decoded as UTF-8.
  for (std::size_t i = 0; i < M; ++i) table[kOwnFrom + i] = QString::fromUtf8(texts[i]);
}

}  // namespace

// Returns the text with its %s places still unfilled; putting in the values is the caller's part.
// The id must be a real message: End lies one past both the table and the English array.
QString LocalText(TMsg id) {
  const auto index = static_cast<std::size_t>(id);
  const QString& text = TransMessages[index];
  // An empty entry means that the tables are not filled yet or that the translation came out
  // empty. Both cases give the English text, so a message box is not left blank. The subtraction
  // relies on TMsg starting at 50; a smaller index would wrap around, as it is unsigned.
  return text.isEmpty() ? QString::fromUtf8(kOwnMessages[index - kOwnFrom]) : text;
}

// Works like the overload for messages, on the strings' own table and array. TStr and TMsg share
// the same numbers, so the enum type alone decides which table is read: 50 is CaptionWarning here
// and ImageCopyFailed there.
QString LocalText(TStr id) {
  const auto index = static_cast<std::size_t>(id);
  const QString& text = TransStrings[index];
  // CaptionError is 52, so its fallback is kOwnStrings[2], "Error".
  return text.isEmpty() ? QString::fromUtf8(kOwnStrings[index - kOwnFrom]) : text;
}

// Can be called again at any time: every entry is rewritten, so the result does not depend on what
// the tables held before. It also discards all translations, which only TranslateForm puts back.
// The filter list gives 17 of the 20 entries a text; the last three stay empty unless a language
// file supplies one.
void InitGlobalStrings() {
  // Entries without a reader keep their places: language files number them.
  Fill(TransFilters, {
      "Olvanta Project (*.vuv)|*.vuv",
      "Olvanta Template Package Files (*.fmt, *.fmt.zip)|*.fmt;*.fmt.zip",
      "GIF Image (*.gif)|*.gif|JPEG Image (*.jpg)|*.jpg|PNG Image (*.png)|*.png|"
      "All Support Image (*.gif, *.jpg, *.png)|*.gif;*.jpg;*.png",
      "Olvanta Project Files (*.vuv)|*.vuv",
      "Olvanta Project (*.vuv)|*.vuv",
      "Jpeg (*.jpg)|*.jpg|Bitmap (*.bmp)|*.bmp|Tiff (*.tiff)|*.tiff",
      "JPG files|*.jpg|All files|*.*",
      "Text File (*.txt)|*.txt|All Files (*.*)|*.*",
      "MP3 Files (*.mp3)|*.mp3|SWF Files(*.swf)|*.swf|All Files (*.*)|*.*",
      "PlinthwarePro Projects (*.pwx)|*.pwx|All Files (*.*)|*.*",
      "PNG files",
      "Video Files (*.flv)|*.flv",
      "Image Files (*.jpg;*.gif;*.png)|*.jpg;*.gif;*.png",
      "MP3 Files (*.mp3)|*.mp3",
      "MP3 Files (*.mp3)|*.mp3",
      "Image Files (*.jpg;*.gif;*.png)|*.jpg;*.gif;*.png",
      "Image Files (*.jpg;*.gif;*.png)|*.jpg;*.gif;*.png",
  });

  // These 30 texts take entries 0 to 29, and 30 to 49 stay empty. The empty literals hold places,
  // so removing one would move each later text to another number. CantOpenXmlText and
  // SaveErrorText read entries 3 and 5 by plain index, and nothing checks at compile time that the
  // right texts stand there.
  Fill(TransMessages, {
      "Error in opening XML file!",
      "The file you have selected does not exist.",
      "Unable to find project file:%s%s%sPlease input a valid file path.",
      "Can't open xml file",
      "Error in opening project file!",
      "Error in saving project file!",
      "This is not map file!",
      "The selected folder is not empty.%sAll duplicated files will be overwritten. Continue?",
      "Project File doesn't exist!",
      "",
      "Maps and modules already exist, continue to replace/upgrade with current one?",
      "Maps already exist, continue to replace/upgrade with current one?",
      "Modules already exist, continue to replace/upgrade with current one?",
      "Template package installed successfully",
      "This is not a valid template package file!",
      "This is not a valid project file!",
      "Do you want to use these setting as default?",
      "Error: %s%s",
      "The map and map module update sucessfully!",
      "Fail in updating map and map module!",
      "The image size must be within 2880x2880 px, please resize using image editor and import again.",
      "Map Exported to %s",
      "This feature is available for full size layout only",
      "",
      "",
      "Using this options will disable map transition effect during editing, %sthe effect will "
      "display normally after publish.",
      "This feature allow user to group the region(s), regions belongs to same group %swill be "
      "highlighted at the same time when mouseover!%sYou can select an integer value for each "
      "region (0 - represent no grouping).",
      "",
      "",
      "Do you want to save changes?",
  });

  // The 20 texts take entries 0 to 19, and 20 to 49 stay empty. "None" appears twice, at 0 and at
  // 10, because each has its own number and can be translated differently. The blanks around " of
  // " and after "Map ID: " are part of the texts.
  Fill(TransStrings, {
      "None", "Zoom in", "Zoom out", "Scaling", "Sliding", "Fade in",
      "Left", "Right", "Top", "Bottom",
      "None", "Dots", "Oblique Lines (Slash)", "Oblique Lines (BackSlash)", "Vertical Lines",
      "Grid Lines", "Cross Lines",
      "Page", " of ", "Map ID: ",
  });

  // Has to follow the Fill calls, which empty the whole table including the entries from 50 on.
  FillOwn(TransMessages, kOwnMessages);
  FillOwn(TransStrings, kOwnStrings);
}

// Works on the global tables as well as on the form, so translating one window renews the texts
// for all of them. A QString copied from a table earlier keeps its old wording, while a reference
// such as the one from SaveErrorText shows the new one.
void TranslateForm(QObject* form, const QString& prefix) {
  // The reset has to come first, because the loops below hand each current entry to the Localizer
  // as the text to fall back on. Without it, an entry missing from the new language file would
  // keep the wording of the language loaded before instead of English.
  InitGlobalStrings();
  Localizer.TranslateComponent(form, prefix, true);
  // The tables count from 0 and language files from 1, so entry 0 is asked for as filter 1 and
  // entry 19 as filter 20. The loop covers the entries without an English text too, so a language
  // file can fill them; for those the fallback is an empty string.
  for (std::size_t i = 0; i < TransFilters.size(); ++i)
    TransFilters[i] = Localizer.GetFilter(int(i) + 1, TransFilters[i]);
  // The shared messages and the program's own go through the same loop, without a break at the
  // boundary: entry 49 is asked for as message 50, and ImageCopyFailed, entry 50, as message 51.
  for (std::size_t i = 0; i < TransMessages.size(); ++i)
    TransMessages[i] = Localizer.GetMessage(int(i) + 1, TransMessages[i]);
  // Strings are numbered separately from messages: CaptionWarning is string 51, although message
  // 51 exists as well.
  for (std::size_t i = 0; i < TransStrings.size(); ++i)
    TransStrings[i] = Localizer.GetString(int(i) + 1, TransStrings[i]);
}
