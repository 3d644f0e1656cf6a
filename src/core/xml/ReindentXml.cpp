#include "core/xml/ReindentXml.h"

#include <QFile>

#include <array>
#include <cstdint>
#include <cstring>

#include "core/base/AtomicFile.h"
#include "core/xml/XmlDocument.h"

namespace {

struct TBreakRule {
  std::string_view next;  // what follows the ">" that ends a tag
  std::string_view indent;
};

// Where a line break goes between two tags, and the indentation that follows it.
constexpr TBreakRule kConfig{"<config", "\t"}, kModuleEnd{"</module>", "\t\t"}, kLand{"<land", "\t"},
    kData{"<data", "\t\t"}, kLandEnd{"</land>", "\t"}, kHtmlData{"<htmldata", "\t"},
    kHtmlDataEnd{"</htmldata>", "\t"}, kRootEnd{"</zariroviz>", ""};

// The longest text that decides a tag's rule or a construct's kind ("</zariroviz>").
constexpr qsizetype kLookahead = 12;
constexpr std::size_t kOutputChunk = std::size_t(256) << 10;

// What the scans stop at.
constexpr std::uint8_t kLess = 1, kGreater = 2, kQuote = 4, kBreak = 8;
constexpr std::array<std::uint8_t, 256> kClass = [] {
  std::array<std::uint8_t, 256> table{};
  table['<'] = kLess;
  table['>'] = kGreater;
  table['"'] = kQuote;
  table['\''] = kQuote;
  table['\r'] = kBreak;
  table['\n'] = kBreak;
  return table;
}();

bool StartsWith(const char* at, const char* end, std::string_view what) {
  return std::size_t(end - at) >= what.size() && std::memcmp(at, what.data(), what.size()) == 0;
}

// The rule for the tag at `at`, or null; the character after "<" (or "</")
// names the one rule that can match.
const TBreakRule* RuleAt(const char* at, const char* end) {
  if (end - at < 2) return nullptr;
  const TBreakRule* rule = nullptr;
  if (at[1] == '/') {
    if (end - at < 3) return nullptr;
    switch (at[2]) {
      case 'm': rule = &kModuleEnd; break;
      case 'l': rule = &kLandEnd; break;
      case 'h': rule = &kHtmlDataEnd; break;
      case 'z': rule = &kRootEnd; break;
      default: return nullptr;
    }
  } else {
    switch (at[1]) {
      case 'c': rule = &kConfig; break;
      case 'l': rule = &kLand; break;
      case 'd': rule = &kData; break;
      case 'h': rule = &kHtmlData; break;
      default: return nullptr;
    }
  }
  return StartsWith(at, end, rule->next) ? rule : nullptr;
}

// pugixml's output handed to the re-indent.
struct TStreamWriter : pugi::xml_writer {
  explicit TStreamWriter(TReindentStream& stream) : stream(stream) {}
  TReindentStream& stream;
  void write(const void* data, size_t size) override {
    stream.Feed(static_cast<const char*>(data), qsizetype(size));
  }
};

}  // namespace

TReindentStream::TReindentStream(TSink sink) : sink_(std::move(sink)) { out_.reserve(kOutputChunk); }

void TReindentStream::Flush() {
  if (out_.empty()) return;
  Remember(out_.data(), qsizetype(out_.size()));
  sink_(out_.data(), qsizetype(out_.size()));
  out_.clear();
}

void TReindentStream::Remember(const char* data, qsizetype size) {
  if (size >= 2) {
    last_[0] = data[size - 2];
    last_[1] = data[size - 1];
  } else if (size == 1) {
    last_[0] = last_[1];
    last_[1] = data[0];
  }
}

void TReindentStream::Emit(const char* data, qsizetype size) {
  if (size <= 0) return;
  if (out_.size() + std::size_t(size) > kOutputChunk) {
    Flush();
    if (std::size_t(size) >= kOutputChunk) {
      Remember(data, size);
      sink_(data, size);
      return;
    }
  }
  out_.append(data, std::size_t(size));
}

bool TReindentStream::EndsWithLineBreak() const {
  const std::size_t n = out_.size();
  if (n >= 2) return out_[n - 2] == '\r' && out_[n - 1] == '\n';
  if (n == 1) return last_[1] == '\r' && out_[0] == '\n';
  return last_[0] == '\r' && last_[1] == '\n';
}

// At a line break of text or tag: a lone LF or CR becomes CR LF, a CR LF
// stays. Returns where the scan goes on.
const char* TReindentStream::LineBreak(const char*& span, const char* p, const char* end) {
  if (*p == '\n') {
    Emit(span, p - span);
    Emit("\r", 1);
    span = p;
    return p + 1;
  }
  if (p + 1 == end) {
    // Whether a LF follows is told by the next piece.
    pendingCr_ = true;
    return end;
  }
  if (p[1] == '\n') return p + 2;
  Emit(span, p + 1 - span);
  Emit("\n", 1);
  span = p + 1;
  return p + 1;
}

// How much of closer_ has been seen after `c`, given `matched` before it.
qsizetype TReindentStream::Advance(qsizetype matched, char c) const {
  for (;;) {
    if (matched < qsizetype(closer_.size()) && closer_[std::size_t(matched)] == c) return matched + 1;
    if (matched == 0) return 0;
    // The longest proper end of what was seen that starts the closer.
    qsizetype k = matched - 1;
    while (k > 0 && closer_.substr(0, std::size_t(k)) != closer_.substr(std::size_t(matched - k), std::size_t(k))) --k;
    matched = k;
  }
}

// The output is the input with breaks, indents and CRs inserted: input is
// written in runs (`span` up to `p`) between the insertions.
qsizetype TReindentStream::Process(const char* const begin, const char* const end, bool final) {
  const char* p = begin;
  const char* span = begin;
  if (pendingCr_ && p < end) {
    if (*p == '\n')
      ++p;  // the second half of the CR LF, written as it stands
    else
      Emit("\n", 1);
    pendingCr_ = false;
  }
  while (p < end) {
    switch (state_) {
      case TState::Text: {
        if (*p != '<') {
          // Line breaks in character data read back the same either way (XML
          // parsers turn CR LF into LF), so they are normalized like the rest.
          afterMarkup_ = false;
          while (p < end) {
            const std::uint8_t kind = kClass[static_cast<unsigned char>(*p)];
            if (kind & kLess) break;
            p = (kind & kBreak) ? LineBreak(span, p, end) : p + 1;
          }
          break;
        }
        if (!final && end - p < kLookahead) {
          Emit(span, p - span);
          return p - begin;
        }
        if (afterMarkup_) {
          if (const TBreakRule* rule = RuleAt(p, end)) {
            Emit(span, p - span);
            Emit("\r\n", 2);
            Emit(rule->indent.data(), qsizetype(rule->indent.size()));
            span = p;
          }
        }
        // CDATA sections, comments and processing instructions hold user
        // text: they are copied unchanged up to their end.
        closer_ = {};
        if (end - p > 1 && p[1] == '?')
          closer_ = "?>";
        else if (StartsWith(p, end, "<![CDATA["))
          closer_ = "]]>";
        else if (StartsWith(p, end, "<!--"))
          closer_ = "-->";
        if (!closer_.empty()) {
          p += qMin<qsizetype>(2, end - p);
          matched_ = 0;
          state_ = TState::Verbatim;
        } else {
          ++p;
          quote_ = 0;
          state_ = TState::Tag;
        }
        break;
      }
      case TState::Tag: {
        char quote = quote_;
        while (p < end) {
          const char c = *p;
          const std::uint8_t kind = kClass[static_cast<unsigned char>(c)];
          if (!(kind & (kGreater | kQuote | kBreak))) {
            ++p;
          } else if (kind & kBreak) {
            p = LineBreak(span, p, end);
          } else if (quote) {
            if (c == quote) quote = 0;
            ++p;
          } else if (kind & kQuote) {
            quote = c;
            ++p;
          } else {
            ++p;
            state_ = TState::Text;
            afterMarkup_ = true;
            break;
          }
        }
        quote_ = quote;
        break;
      }
      case TState::Verbatim: {
        while (p < end) {
          if (matched_ == 0) {
            const void* first = std::memchr(p, closer_[0], std::size_t(end - p));
            if (!first) {
              p = end;
              break;
            }
            p = static_cast<const char*>(first);
          }
          matched_ = Advance(matched_, *p++);
          if (matched_ == qsizetype(closer_.size())) {
            state_ = TState::Text;
            afterMarkup_ = true;
            break;
          }
        }
        break;
      }
    }
  }
  Emit(span, p - span);
  return p - begin;
}

void TReindentStream::Feed(const char* data, qsizetype size) {
  if (size <= 0) return;
  if (carry_.empty()) {
    const qsizetype taken = Process(data, data + size, false);
    if (taken < size) carry_.assign(data + taken, std::size_t(size - taken));
    return;
  }
  carry_.append(data, std::size_t(size));
  const qsizetype taken = Process(carry_.data(), carry_.data() + carry_.size(), false);
  carry_.erase(0, std::size_t(taken));
}

void TReindentStream::Finish() {
  if (!carry_.empty()) {
    Process(carry_.data(), carry_.data() + carry_.size(), true);
    carry_.clear();
  }
  if (pendingCr_) {
    Emit("\n", 1);
    pendingCr_ = false;
  }
  if (!EndsWithLineBreak()) Emit("\r\n", 2);
  Flush();
}

QByteArray ReindentXmlText(const QByteArray& text) {
  QByteArray out;
  out.reserve(text.size() + text.size() / 8 + 2);
  TReindentStream stream([&out](const char* data, qsizetype size) { out.append(data, size); });
  stream.Feed(text.constData(), text.size());
  stream.Finish();
  return out;
}

bool ReindentXmlFile(const QString& path) {
  QFile in(path);
  if (!in.open(QIODevice::ReadOnly)) return false;
  const QByteArray original = in.readAll();
  in.close();
  const QByteArray text = ReindentXmlText(original);
  if (text == original) return true;
  return WriteFileAtomically(path, text, TLinkAtName::Replace);
}

bool SaveReindented(const TXmlDocument& doc, const QString& path, QString* error) {
  TAtomicFileWriter file(path, TLinkAtName::Replace);
  if (file.Open()) {
    TReindentStream stream([&file](const char* data, qsizetype size) { file.Write(data, size); });
    TStreamWriter writer(stream);
    doc.WriteTo(writer);
    stream.Finish();
    if (file.Commit()) return true;
  }
  if (error) *error = file.Error();
  return false;
}
