/*
 * Turns mouse input into the events to raise for the Flash control. FlashMouseMessageOf maps a Qt
 * event to a message, and Handle maps that message to an action. Handle keeps pressed_ between
 * calls, so it must see the messages in the order they happen.
 */
#include "platform/ui/FlashMouseRules.h"

#include <QMouseEvent>

TFlashMouseAction TFlashMouseRules::Handle(TFlashMouseMessage message, const TFlashMouseSettings& settings) {
  TFlashMouseAction action;
  switch (message) {
    case TFlashMouseMessage::Move:
      action.MouseMove = true;
      break;
    case TFlashMouseMessage::LeftDown:
      action.MouseDown = true;
      pressed_ = true;
      break;
    case TFlashMouseMessage::LeftUp:
      action.MouseUp = true;
      // A release is a click only if pressed_ is still set. A double click arrives as LeftDown,
      // LeftUp, LeftDblClick, LeftUp; LeftDblClick does not set pressed_, so the second release
      // raises MouseUp without Click.
      action.Click = pressed_;
      pressed_ = false;
      break;
    case TFlashMouseMessage::LeftDblClick:
      action.DblClick = true;
      break;
    case TFlashMouseMessage::RightDown:
      pressed_ = true;
      break;
    case TFlashMouseMessage::RightUp:
      if (settings.HasPopupMenu && pressed_) {
        pressed_ = false;
        action.PopupMenu = true;
      }
      break;
    case TFlashMouseMessage::Leave:
      pressed_ = false;
      break;
  }
  // Withholding concerns the movie alone: under LockMouseClick a left release still sets MouseUp,
  // and Click if it was pressed.
  action.Withhold = (message == TFlashMouseMessage::RightDown && !settings.Menu) ||
                    ((message == TFlashMouseMessage::LeftUp || message == TFlashMouseMessage::RightUp) &&
                     settings.LockMouseClick);
  return action;
}

std::optional<TFlashMouseMessage> FlashMouseMessageOf(const QEvent& event) {
  switch (event.type()) {
    case QEvent::MouseMove:
      return TFlashMouseMessage::Move;
    case QEvent::Leave:
      return TFlashMouseMessage::Leave;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
      const auto& mouse = static_cast<const QMouseEvent&>(event);
      const bool left = mouse.button() == Qt::LeftButton;
      if (!left && mouse.button() != Qt::RightButton) return std::nullopt;
      if (event.type() == QEvent::MouseButtonRelease)
        return left ? TFlashMouseMessage::LeftUp : TFlashMouseMessage::RightUp;
      if (event.type() == QEvent::MouseButtonDblClick && left) return TFlashMouseMessage::LeftDblClick;
      return left ? TFlashMouseMessage::LeftDown : TFlashMouseMessage::RightDown;
    }
    default:
      return std::nullopt;
  }
}
