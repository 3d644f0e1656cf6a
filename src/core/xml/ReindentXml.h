#pragma once
// Re-indenting of a saved project document.
#include <QByteArray>
#include <QString>

#include <functional>
#include <string>
#include <string_view>

class TXmlDocument;

// Puts line breaks and tabs between the main elements of a saved project
// document. Breaks are inserted only between two tags; CDATA sections,
// comments and processing instructions stay byte for byte. Every other line
// break becomes CR LF and the file ends with CR LF. Returns false when
// the file cannot be read or written; the file is then unchanged.
bool ReindentXmlFile(const QString& path);
// The same rewrite on text held in memory.
QByteArray ReindentXmlText(const QByteArray& text);
// Saves `doc` re-indented, as Save followed by ReindentXmlFile would leave
// it, in one atomic write without holding the whole text in memory. False
// (the file unchanged, `error` saying why) when it cannot be written.
bool SaveReindented(const TXmlDocument& doc, const QString& path, QString* error = nullptr);

// The rewrite as a stream: text goes in piece by piece, as a document is
// serialized, and comes out re-indented to `sink` in pieces.
class TReindentStream {
 public:
  using TSink = std::function<void(const char* data, qsizetype size)>;
  explicit TReindentStream(TSink sink);
  void Feed(const char* data, qsizetype size);
  // Ends the text: what is held back is written, then the final CR LF.
  void Finish();

 private:
  enum class TState { Text, Tag, Verbatim };
  // Works through [begin, end); returns how much was taken. Short of the
  // end only at a "<" too close to it to tell its kind, unless `final`.
  qsizetype Process(const char* begin, const char* end, bool final);
  void Emit(const char* data, qsizetype size);
  void Remember(const char* data, qsizetype size);
  bool EndsWithLineBreak() const;
  const char* LineBreak(const char*& span, const char* p, const char* end);
  void Flush();
  qsizetype Advance(qsizetype matched, char c) const;

  TSink sink_;
  std::string out_;
  std::string carry_;  // the start of a tag held back for more text
  TState state_ = TState::Text;
  bool afterMarkup_ = false;  // the last construct ended with ">"
  bool pendingCr_ = false;  // a piece ended with CR: LF is added unless the next starts with one
  char quote_ = 0;
  std::string_view closer_;
  qsizetype matched_ = 0;  // characters of closer_ seen so far
  char last_[2] = {0, 0};  // the last two characters handed to the sink
};
