#include "platform/ui/WidgetUi.h"
