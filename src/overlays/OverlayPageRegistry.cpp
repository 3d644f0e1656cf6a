/*
 * Holds the single registry as a function-local static, so it is constructed on the first call and
 * page registrations made during static initialisation can run in any order.
 */
#include "overlays/OverlayPageRegistry.h"

TOverlayPageRegistry& OverlayPages() {
  static TOverlayPageRegistry registry;
  return registry;
}
