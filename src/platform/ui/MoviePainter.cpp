/*
 * Paints what a movie's variables describe, either an icon, turned and scaled, or a sample
 * tooltip. The constructor parses the variables once into fields, with defaults for values it
 * cannot use, and sets shown_ when there is something to show. Each paintEvent then fills the
 * background and hands the painter to PaintIcon or PaintTooltip, which work from those fields
 * alone.
 */
#include "platform/ui/MoviePainter.h"

#include <QFileInfo>
#include <QImageReader>
#include <QMovie>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "core/localization/Trans.h"

namespace {

// Takes six hex digits with or without a leading '#'. Other text, such as "#FFF" or an empty
// value, gives `fallback`, which is not checked and must be six digits without '#'.
QColor ColorVar(const TFlashVarList& vars, const char* key, const char* fallback) {
  QString text = FlashVar(vars, QLatin1String(key)).trimmed();
  if (text.startsWith(QLatin1Char('#'))) text.remove(0, 1);
  const bool hex = text.size() == 6 && std::all_of(text.begin(), text.end(), [](QChar c) {
                     return c.isDigit() || (c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f'));
                   });
  return QColor(QLatin1Char('#') + (hex ? text : QLatin1String(fallback)));
}

double NumberVar(const TFlashVarList& vars, const char* key, double fallback, double low, double high) {
  bool ok = false;
  const double value = FlashVar(vars, QLatin1String(key)).trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(value)) return fallback;
  return std::clamp(value, low, high);
}

}  // namespace

TTooltipSample TooltipSampleOf(const TFlashVarList& vars) {
  TTooltipSample sample;
  sample.Background = ColorVar(vars, "bgcolor", "FFFFEE");
  sample.Background.setAlphaF(NumberVar(vars, "bgalpha", 100, 0, 100) / 100.0);
  sample.Border = ColorVar(vars, "bordercolor", "000000");
  sample.Text = ColorVar(vars, "txtcolor", "000000");
  sample.BorderThick = int(NumberVar(vars, "borderthick", 1, 0, 20));
  sample.Margin = int(NumberVar(vars, "margin", 0, 0, 50));
  sample.RoundCorner = int(NumberVar(vars, "roundcorner", 0, 0, 50));
  return sample;
}

TMoviePainter::TMoviePainter(TMovieKind kind, const QString& flashVars, bool noScale, const QColor& background,
                             QWidget* parent)
    : QWidget(parent), kind_(kind), noScale_(noScale), background_(background) {
  // Qt then does not clear the widget before painting, so paintEvent has to fill the whole
  // rectangle first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  const TFlashVarList vars = ParseFlashVars(flashVars);
  if (kind_ == TMovieKind::Tooltip) {
    tooltip_ = TooltipSampleOf(vars);
    shown_ = true;
    return;
  }
  angle_ = NumberVar(vars, "iconrotate", 0, -1e6, 1e6);
  scale_ = NumberVar(vars, "iconscale", 100, 0, 10000);
  const QString path = FlashVar(vars, QStringLiteral("icontype"));
  // Icons go by their content: the ".swf" icons hold PNG pictures.
  QImageReader reader(path);
  reader.setDecideFormatFromContent(true);
  if (reader.supportsAnimation() && reader.imageCount() > 1) {
    animation_ = new QMovie(path, reader.format(), this);
    connect(animation_, &QMovie::frameChanged, this, qOverload<>(&QWidget::update));
    animation_->start();
    // start() has loaded the first frame, so the shown_ test below works for an animation as for a
    // still picture.
    icon_ = animation_->currentImage();
  } else {
    icon_ = reader.read();
  }
  // A Flash icon that holds no picture is shown as a fixed mark.
  if (icon_.isNull() && path.endsWith(QLatin1String(".swf"), Qt::CaseInsensitive) && QFileInfo(path).isFile())
    icon_ = FlashIconMark();
  shown_ = !icon_.isNull();
}

QImage FlashIconMark() {
  QImage mark(16, 16, QImage::Format_ARGB32_Premultiplied);
  mark.fill(Qt::transparent);
  QPainter painter(&mark);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::white, 2));
  painter.setBrush(QColor(0xD2, 0x2B, 0x2B));
  painter.drawEllipse(QRectF(2, 2, 12, 12));
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  painter.drawEllipse(QRectF(6.5, 3.5, 3, 3));  // shows which way the icon is turned
  return mark;
}

void TMoviePainter::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), background_);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  if (kind_ == TMovieKind::Tooltip)
    PaintTooltip(painter);
  else
    PaintIcon(painter);
}

void TMoviePainter::PaintIcon(QPainter& painter) {
  const QImage image = animation_ ? animation_->currentImage() : icon_;
  if (image.isNull()) return;
  double factor = scale_ / 100.0;
  // Fitted unless shown at its own size: a large icon never spills over.
  if (!noScale_) {
    // The fit only ever shrinks: a 64 by 64 icon in a 32 by 32 widget has a fit of 0.5, so a scale
    // of 100 draws at 0.5 and a scale of 25 stays at 0.25.
    const double fit = std::min(width() / double(image.width()), height() / double(image.height()));
    factor = std::min(factor, fit);
  }
  // The transforms reach the image in reverse order: it is centred on the origin, scaled, turned,
  // then moved to the widget's middle. It therefore turns about its own centre.
  painter.translate(width() / 2.0, height() / 2.0);
  painter.rotate(angle_);
  painter.scale(factor, factor);
  painter.drawImage(QPointF(-image.width() / 2.0, -image.height() / 2.0), image);
}

void TMoviePainter::PaintTooltip(QPainter& painter) {
  const QString text = LocalText(TStr::TooltipSample);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(12);
  painter.setFont(font);
  const QFontMetrics metrics(font);
  const int pad = tooltip_.Margin + 3;
  const QSize box(metrics.horizontalAdvance(text) + 2 * pad + 2 * tooltip_.BorderThick,
                  metrics.height() + 2 * pad + 2 * tooltip_.BorderThick);
  const QRectF frame(QPointF((width() - box.width()) / 2.0, (height() - box.height()) / 2.0), QSizeF(box));
  // A stroke is centred on its path, so the path lies half the border inside the frame: a border
  // of 4 is inset by 2 and covers the frame's outer 4 pixels.
  const double half = tooltip_.BorderThick / 2.0;
  QPainterPath path;
  path.addRoundedRect(frame.adjusted(half, half, -half, -half), tooltip_.RoundCorner, tooltip_.RoundCorner);
  painter.fillPath(path, tooltip_.Background);
  // A pen of width 0 would still draw a one-pixel line, so no border means no stroke.
  if (tooltip_.BorderThick > 0) painter.strokePath(path, QPen(tooltip_.Border, tooltip_.BorderThick));
  painter.setPen(tooltip_.Text);
  painter.drawText(frame, Qt::AlignCenter, text);
}
