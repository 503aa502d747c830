/*
 * Implements a toggle button hosted in a window: the widget paints a filled rectangle whose frame
 * shows the on/off value, and a left click released inside it flips the value and raises the click
 * event. Each widget creates a ButtonObject as its dispatch interface and releases it when
 * destroyed. The object reaches the widget through a guarded pointer, so calls that arrive after
 * the widget is gone fail instead of touching it. Slots the object does not handle itself go to
 * the shared widget slot handler.
 */
#include "controls/ButtonControl.h"

#include "controls/ControlObject.h"
#include "controls/SharedObjects.h"
#include "controls/SlotNames.h"
#include "controls/WidgetSlots.h"
#include "platform/com/ErrorInfo.h"
#include "platform/window/DispatchGuard.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace hosted {

using namespace SG;

namespace {

class ButtonObject : public ControlObject {
 public:
  explicit ButtonObject(ButtonWidget* w)
      : ControlObject(IID_CSgButton, kButtonSpecs, &bag_, SG_METHOD_SLOTS(SG_BUTTON_METHODS)),
        w_(w),
        shared_(std::make_shared<SharedObjects>()) {}

 protected:
  bool Handle(UINT slot, const SlotValue* a, UINT n, SlotValue* r, HRESULT* hr) override {
    // The guarded pointer is null once the widget is deleted. The comma expression stores the
    // error and returns true, so the caller takes that error as this call's result.
    if (!w_) return *hr = ReportError(E_FAIL, "The button has been destroyed."), true;
    using S = ButtonSlots;
    // NeedArguments gives a negative HRESULT when a setter has no argument, and the slot stops
    // there with nothing changed.
    if (IsSetter(slot) && (*hr = NeedArguments(n, 1)) < 0) return true;
    switch (slot) {
      case S::GetValue: *hr = Deliver(r, w_->Value()); return true;
      case S::SetValue:
        w_->SetValue(ArgBool(a[0]));
        *hr = S_OK;
        return true;
      case S::GetColor: *hr = DeliverColor(r, w_->Color()); return true;
      case S::SetColor:
        w_->SetColor(a[0].color);
        *hr = S_OK;
        return true;
      case S::GetImage:
      case S::GetImage2: {
        // Both image getters need a key argument, and an unknown key yields the no-such-item
        // error.
        if ((*hr = NeedArguments(n, 1)) < 0) return true;
        auto image = ImageByKey(*shared_, a[0]);
        *hr = image ? DeliverObject(r, NewImageObject(shared_, image)) : NoSuchItem();
        return true;
      }
    }
    return HandleWidgetSlot<S>(slot, *w_, shared_, a, n, r, hr);
  }

 private:
  QPointer<ButtonWidget> w_;
  SlotBag bag_;
  std::shared_ptr<SharedObjects> shared_;
};

}  // namespace

ButtonWidget::ButtonWidget(HWND window, QWidget* parent)
    : QWidget(parent), window_(window), object_(static_cast<IDispatch*>(new ButtonObject(this))) {
  BindHostedControl(window_, this);
}

ButtonWidget::~ButtonWidget() {
  UnbindHostedControl(window_);
  object_->Release();
}

void ButtonWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The color is packed with red in the low byte, green next and blue above, so 0x0000FF fills
  // with pure red.
  p.fillRect(rect(), QColor(color_ & 0xFF, (color_ >> 8) & 0xFF, (color_ >> 16) & 0xFF));
  p.setPen(value_ ? Qt::white : Qt::darkGray);
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ButtonWidget::mousePressEvent(QMouseEvent* event) {
  DispatchGuard::RunGuarded([&] { FireMouseDown(Events(), *event); });
}

void ButtonWidget::mouseReleaseEvent(QMouseEvent* event) {
  // Only a left-button release inside the widget counts as a click, so moving off before releasing
  // cancels it. A press of any button still raises the stock mouse-down.
  if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
  DispatchGuard::RunGuarded([&] {
    SetValue(!value_);
    Events().Fire(kButtonClick, {});
  });
}

QWidget* NewButtonWidget(HWND window, QWidget* parent) { return new ButtonWidget(window, parent); }

}  // namespace hosted
