#pragma once
// The preview movies painted without a browser: one placemark icon turned and
// scaled ("iconloader.swf"; a ".swf" icon that holds no picture shows a fixed
// mark), or a sample tooltip in a style ("tooltiploader.swf"). Their FlashVars are listed with the Flash control.

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include "core/page/FlashVars.h"
#include "core/page/MovieFile.h"

class QMovie;

struct TTooltipSample {
  QColor Background;  // with the opacity as alpha
  QColor Border;
  QColor Text;
  int BorderThick = 1;
  int Margin = 0;
  int RoundCorner = 0;
};

// The style of the tooltip preview's variables; missing or unreadable values
// take the standard tooltip's (text 000000, background FFFFEE at 100, border
// 000000 of 1, margin 0, corner 0). Numbers are clamped to what can be drawn.
TTooltipSample TooltipSampleOf(const TFlashVarList& vars);

// What the icon movie shows for a Flash icon file that holds no picture.
QImage FlashIconMark();

class TMoviePainter : public QWidget {
  Q_OBJECT
 public:
  TMoviePainter(TMovieKind kind, const QString& flashVars, bool noScale, const QColor& background,
                QWidget* parent = nullptr);

  // The icon picture could be read (icon movies), or the sample is drawn.
  bool IsShown() const { return shown_; }
  // Angle in degrees and size in percent of the icon movie.
  double IconAngle() const { return angle_; }
  double IconScale() const { return scale_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void PaintIcon(QPainter& painter);
  void PaintTooltip(QPainter& painter);

  TMovieKind kind_;
  bool noScale_;
  QColor background_;
  bool shown_ = false;
  double angle_ = 0;
  double scale_ = 100;
  QImage icon_;
  QPointer<QMovie> animation_;
  TTooltipSample tooltip_;
};
