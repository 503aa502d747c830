#pragma once
// The slots the button and the numeric edit answer alike: the picture of the
// control's widget, at its own size or at the size given, and the bindings.

#include "controls/GraphPicture.h"
#include "controls/SharedObjects.h"
#include "controls/SlotObject.h"

#include <QWidget>

#include <memory>

namespace hosted {

// True, with *hr set, when `slot` is one of Slots' widget slots.
template <class Slots>
bool HandleWidgetSlot(UINT slot, QWidget& widget, const std::shared_ptr<SharedObjects>& shared,
                      const SG::SlotValue* a, UINT n, SG::SlotValue* r, HRESULT* hr) {
  switch (slot) {
    case Slots::GetControlImage:
    case Slots::GetControlImageOfSize: {
      const bool sized = slot == Slots::GetControlImageOfSize && n >= 2;
      const int width = sized ? SG::ArgInt(a[0]) : widget.width();
      const int height = sized ? SG::ArgInt(a[1]) : widget.height();
      *hr = SG::DeliverObject(r, NewWidgetPicture(widget, width, height));
      return true;
    }
    case Slots::GetBindings: *hr = SG::DeliverObject(r, NewBindingsObject(shared)); return true;
  }
  return false;
}

}  // namespace hosted
