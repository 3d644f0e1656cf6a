#pragma once
// The overlays of a project document as plain records: placemarks, lines,
// curves, text labels, images, legends, custom regions and paths, with the
// mouse-over and click contents that they share.
//
// Values are kept as the texts that the document holds (numbers, colours
// RRGGBB, "yes"/"no"). A member's initial value is what a reader gives when the
// document lacks it; every other missing value reads as empty text.

#include <QString>

#include <vector>

enum class TOverlayKind { Point, Line, Curve, TextLabel, Logo, Legend, Region, Path };

// The element name of a kind: "point", "line", "curve", "ctxtlabel", "maplogo",
// "legend", "region", "path".
const char* OverlayElementName(TOverlayKind kind);
// The kind of an element name; false for any other name.
bool OverlayKindOfElement(const char* name, TOverlayKind& kind);
// The overlay editor's type word: "point", "line", "curve", "txtlabel", "logo",
// "legend", "region_rect" / "region_circle" / "region_poly" (from the region
// type), "path". Empty for a region of another type.
QString OverlayTypeWord(TOverlayKind kind, const QString& regionType = QString());
// The reverse: kind and region type of a type word; false for an unknown word.
bool OverlayKindOfTypeWord(const QString& word, TOverlayKind& kind, QString& regionType);

// --- Shared parts ---------------------------------------------------------------

// `url` element: the address opened on click and its target.
struct TOverlayUrl {
  QString Src;
  QString Target;
  bool operator==(const TOverlayUrl&) const = default;
};

// `styletooltip` element with its `txt` text.
struct TOverlayStyleTooltip {
  QString BoxType;  // "1" or "2"
  QString BoxBgColor;
  QString BoxAlpha;
  QString BoxWidth;
  QString BoxBorderColor;
  QString DisableRoundCorner = QStringLiteral("no");  // absent: round corners
  QString Text;
  bool operator==(const TOverlayStyleTooltip&) const = default;
};

// `infobox` element with its `iboxtxt` and `iboximg` children.
struct TOverlayInfoBox {
  QString IboxType;  // "1" vertical, "2" horizontal
  QString IboxBgColor;
  QString IboxBgAlpha;
  QString IboxBorderColor;
  QString IboxSymbolColor;
  QString IboxOrientation;  // anchor cell "0" to "9"
  QString DisableRoundCorner = QStringLiteral("no");
  QString TxtWidth;   // iboxtxt iboxtxtw
  QString TxtHeight;  // iboxtxt iboxtxth
  QString Text;       // iboxtxt description
  QString ImgWidth;   // iboximg iboximgw
  QString ImgHeight;  // iboximg iboximgh
  QString ImgSrc;     // "files/<name>", a web address or empty
  QString ImgLink;
  QString ImgTarget = QStringLiteral("_blank");
  bool operator==(const TOverlayInfoBox&) const = default;
};

// `data` "pointover" of a placemark or region: by `Type` ("tooltip",
// "styletooltip", "infobox") one content element is written and read; the
// members of the other types are ignored.
struct TOverlayMouseOver {
  QString Type;
  QString Tooltip;  // type "tooltip"
  TOverlayStyleTooltip StyleTooltip;
  TOverlayInfoBox InfoBox;
  bool operator==(const TOverlayMouseOver&) const = default;
};

// `data` "pointclick" of a placemark or region: `Type` "url" or "infobox".
struct TOverlayMouseClick {
  QString Type;
  TOverlayUrl Url;
  TOverlayInfoBox InfoBox;
  bool operator==(const TOverlayMouseClick&) const = default;
};

// `data` "linefrom"/"lineto" of a line, "curvefrom"/"curveto" of a curve; a
// path's ends carry only ArrowType.
struct TOverlayLineEnd {
  QString X;
  QString Y;
  QString ArrowType = QStringLiteral("none");  // "none", "filltri", "twoline", "dots"
  QString ArrowPos = QStringLiteral("0");      // written through OverlayArrowPos
  bool operator==(const TOverlayLineEnd&) const = default;
};

// `data` "linepara" of lines and paths; curves write no dash pair.
struct TOverlayLinePara {
  QString LineLen;   // dash pair of the line style, see OverlayStyleDash
  QString LineDiff;
  QString Color;
  QString Thickness;  // "1" to "6"
  QString Opacity;
  bool operator==(const TOverlayLinePara&) const = default;
};

// --- Overlay elements -------------------------------------------------------------

// The link of a line, curve or path without a stored one: no address, a popup
// window (what a new one gets).
inline const TOverlayUrl kOverlayLineClick{QString(), QStringLiteral("_blank")};

struct TOverlayPoint {
  static constexpr TOverlayKind Kind = TOverlayKind::Point;
  QString Id;
  QString X;
  QString Y;
  int CategoryId = 0;          // absent or not 0..20: 0
  bool HasCategoryId = true;   // false: no `categoryid` attribute (major-city placemarks)
  QString Name;                // an older `name` attribute wins over the `name` data
  QString LabelText;
  QString LabelPosition = QStringLiteral("3");  // 0 top, 1 bottom, 2 left, 3 right
  QString PointType;           // icon, e.g. "icons/standard/dot_red.swf"
  QString Angle;
  QString Scale = QStringLiteral("100");
  TOverlayMouseOver Over;
  TOverlayMouseClick Click;
  bool operator==(const TOverlayPoint&) const = default;
};

struct TOverlayLine {
  static constexpr TOverlayKind Kind = TOverlayKind::Line;
  QString Id;
  int CategoryId = 0;
  bool HasCategoryId = true;
  QString Name;
  TOverlayLineEnd From;
  TOverlayLineEnd To;
  TOverlayLinePara Para;
  TOverlayUrl Click = kOverlayLineClick;  // `lineclick` of type "url"
  QString Tooltip;    // `lineover` of type "tooltip"
  bool operator==(const TOverlayLine&) const = default;
};

struct TOverlayCurve {
  static constexpr TOverlayKind Kind = TOverlayKind::Curve;
  QString Id;
  int CategoryId = 0;
  bool HasCategoryId = true;
  QString Name;
  TOverlayLineEnd From;
  TOverlayLineEnd To;
  QString ControlX;  // `curvect`
  QString ControlY;
  QString Color;     // `curvepara`
  QString Thickness;
  QString Opacity;
  TOverlayUrl Click = kOverlayLineClick;
  QString Tooltip;
  bool operator==(const TOverlayCurve&) const = default;
};

struct TOverlayTextLabel {
  static constexpr TOverlayKind Kind = TOverlayKind::TextLabel;
  QString Id;
  QString X;
  QString Y;
  int CategoryId = 0;
  bool HasCategoryId = true;
  QString Name;  // from the `name` data only
  QString LabelText;
  QString BgColor;    // `txtlabelbgcolor` value
  QString BgAlpha;    //   bgalpha
  QString BgEnable;   //   enable "yes"/"no"
  QString Width;      // `txtlabelwidth` value, "0" = as wide as the text
  QString CenteredText = QStringLiteral("no");  // `centeredtext` enable
  bool operator==(const TOverlayTextLabel&) const = default;
};

struct TOverlayLogo {
  static constexpr TOverlayKind Kind = TOverlayKind::Logo;
  QString Id;
  QString X;
  QString Y;
  QString MaxW;
  QString MaxH;
  QString Src;  // "files/<name>" or a web address; see OverlaySrcPath
  int CategoryId = 0;
  bool HasCategoryId = true;
  QString Name;
  TOverlayUrl Click;  // `maplogoclick` of type "url"
  bool operator==(const TOverlayLogo&) const = default;
};

struct TOverlayLegendItem {
  QString Color;
  QString Text;
  bool operator==(const TOverlayLegendItem&) const = default;
};

struct TOverlayLegend {
  static constexpr TOverlayKind Kind = TOverlayKind::Legend;
  QString Id;
  int CategoryId = 0;
  bool HasCategoryId = true;
  QString Name;  // from the `name` data only
  QString Color;        // `layout`
  QString Alpha;
  QString Border;       // "yes"/"no"
  QString BorderColor;
  QString Margin;
  QString Spacing;
  QString Orientation;  // anchor cell 1 to 9
  QString MaxColumn;
  QString TextColor;    // `textstyle`
  QString TextSize;
  QString KeyType;      // `key`: "rectangle" or "line"
  QString KeySize;
  std::vector<TOverlayLegendItem> Items;  // written with ids 1, 2, ... in this order
  bool operator==(const TOverlayLegend&) const = default;
};

struct TOverlayRegion {
  static constexpr TOverlayKind Kind = TOverlayKind::Region;
  QString Id;
  QString Type;    // "rect", "circle" or "poly"; a region is identified by Id and Type
  QString Coords;  // as the edit panel reports it, never parsed
  int CategoryId = 0;
  bool HasCategoryId = true;
  QString Name;  // from the `name` data only
  QString FillColor;
  QString FillColorOver;
  QString FillAlpha;
  QString FillAlphaOver;
  QString BorderColor;
  QString BorderAlpha;
  QString BorderThickness;
  TOverlayMouseOver Over;
  TOverlayMouseClick Click;
  bool operator==(const TOverlayRegion&) const = default;
};

struct TOverlayPath {
  static constexpr TOverlayKind Kind = TOverlayKind::Path;
  QString Id;
  QString Coords;
  int CategoryId = 0;
  bool HasCategoryId = true;
  QString Name;
  QString FromArrowType = QStringLiteral("none");
  QString ToArrowType = QStringLiteral("none");
  TOverlayLinePara Para;
  TOverlayUrl Click = kOverlayLineClick;
  QString Tooltip;
  bool operator==(const TOverlayPath&) const = default;
};

// --- Value rules ------------------------------------------------------------------

// The dash pair of line style 0-4: "1"/"0" (solid), "1"/"4", "4"/"8", "8"/"8",
// "16"/"8". Any other style is solid.
struct TOverlayDash {
  QString LineLen;
  QString LineDiff;
  bool operator==(const TOverlayDash&) const = default;
};
TOverlayDash OverlayStyleDash(int style);
// The style of a stored pair (exact texts); a pair of no style gives 0.
int OverlayDashStyle(const QString& lineLen, const QString& lineDiff);

// The written form of an arrow position: a whole number 0 to 99, "0" for
// anything else (150, -1, "x", "").
QString OverlayArrowPos(const QString& text);

// A category text as a number: 0 to 20, anything else 0.
int OverlayCategoryNumber(const QString& text);
