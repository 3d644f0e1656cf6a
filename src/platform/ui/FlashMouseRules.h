#pragma once
// The mouse rules of the Flash control, kept apart from any window so that
// they can be tested alone. Each mouse message that reaches the movie's
// window is first handed to Handle, which says which events to raise and
// whether the movie still receives the message.

#include <QPoint>
#include <optional>

class QEvent;

enum class TFlashMouseMessage { Move, LeftDown, LeftUp, LeftDblClick, RightDown, RightUp, Leave };

struct TFlashMouseAction {
  bool MouseMove = false;  // OnMouseMove
  bool MouseDown = false;  // OnMouseDown with the left button
  bool MouseUp = false;    // OnMouseUp with the left button
  bool Click = false;      // OnClick, after OnMouseUp
  bool DblClick = false;   // OnDBLClick
  bool PopupMenu = false;  // the pop-up menu opens at the message's position
  bool Withhold = false;   // the movie does not receive the message
};

struct TFlashMouseSettings {
  bool Menu = true;             // the movie's own menu; false withholds the right press
  bool LockMouseClick = false;  // withholds every button release
  bool HasPopupMenu = false;    // a pop-up menu is assigned
};

class TFlashMouseRules {
 public:
  TFlashMouseAction Handle(TFlashMouseMessage message, const TFlashMouseSettings& settings);
  // A left or right button went down on the control and was neither released
  // nor has the mouse left the control since.
  bool Pressed() const { return pressed_; }

 private:
  bool pressed_ = false;
};

// The message that a Qt event stands for; none for other events and buttons.
// A second press of the right button (a double click) is a right press.
std::optional<TFlashMouseMessage> FlashMouseMessageOf(const QEvent& event);
