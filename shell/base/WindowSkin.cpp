// Starting and stopping the skin, the creation hook and the skin records.
#include "shell/base/WindowSkin.h"

#include "platform/win/NeverDestroyed.h"
#include "platform/window/Gdi.h"
#include "platform/window/Menu.h"
#include "platform/window/WindowApi.h"
#include "shell/base/SkinPainters.h"

#include <algorithm>
#include <cstring>
#include <map>

// Created by SkinStart and deleted by SkinStop; the classes SkinClassBackground gave it to point
// at it until then.
HBRUSH g_SkinBrush = nullptr;
HHOOK g_SkinHook = nullptr;
// Records of skinned windows, each allocated by Skin and freed by SkinForget or SkinStop, which
// also remove its window property.
std::vector<SkinData*> g_SkinWindows;

namespace {
// Class backgrounds the skin replaced, so that stopping it leaves no class
// pointing at the deleted skin brush.
std::map<std::string, HBRUSH>& ReplacedBackgrounds() {
  static win_detail::NeverDestroyed<std::map<std::string, HBRUSH>> replaced;
  return *replaced;
}

// Windows whose skin procedure stayed inside their chain after the skin
// stopped, with the procedure it passes on to.
std::map<HWND, WNDPROC>& Unlinked() {
  static win_detail::NeverDestroyed<std::map<HWND, WNDPROC>> unlinked;
  return *unlinked;
}

// True while one of the five skin procedures is the window's current procedure; false once some
// later subclass sits in front of it.
bool SkinOwnsProcedure(HWND h) {
  auto proc = reinterpret_cast<WNDPROC>(GetWindowLongPtr(h, GWLP_WNDPROC));
  for (WNDPROC skin : {shell::SkinWindowProc, shell::SkinButtonProc, shell::SkinComboProc,
                       shell::SkinStatusBarProc, shell::SkinScrollBarProc})
    if (proc == skin) return true;
  return false;
}

bool Contains(const char* name, const char* part) { return std::strstr(name, part) != nullptr; }

// Compares whole strings with case ignored: the loop stops at the first end, so "abc" matches
// "ABC" but "abcd" does not match "abc".
bool EqualsNoCase(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b)
    if (std::tolower(static_cast<unsigned char>(*a)) !=
        std::tolower(static_cast<unsigned char>(*b)))
      return false;
  return *a == *b;
}

// Keeps the procedure it replaced, which SkinStop later puts back or hands to SkinPassOn.
void Subclass(SkinData* data, WNDPROC proc) {
  data->previous = reinterpret_cast<WNDPROC>(
      SetWindowLongPtr(data->hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc)));
}

// The class name picks the treatment by substring, and the first match wins, so a class such as
// "ComboBoxEx32" gets the combo procedure. Header classes are not subclassed: they get the skin
// background and a record whose previous stays null.
void Skin(HWND h) {
  char className[260] = {};
  GetClassName(h, className, 260);
  auto* data = new SkinData;
  data->hwnd = h;
  if (Contains(className, "Button")) {
    Subclass(data, shell::SkinButtonProc);
    data->button = std::make_unique<CDrawButton>();
  } else if (Contains(className, "ComboBox")) {
    Subclass(data, shell::SkinComboProc);
    data->combo = std::make_unique<CDrawCombo>();
  } else if (Contains(className, "SysHeader32")) {
    shell::SkinClassBackground(h);
    data->header = std::make_unique<CDrawHeader>();
  } else if (EqualsNoCase(className, "#32768")) {
    delete data;  // popup menus keep their look and get no record
    return;
  } else if (Contains(className, "msctls_statusbar")) {
    Subclass(data, shell::SkinStatusBarProc);
  } else if (Contains(className, "ScrollBar")) {
    Subclass(data, shell::SkinScrollBarProc);
  } else {
    Subclass(data, shell::SkinWindowProc);
  }
  g_SkinWindows.push_back(data);
  SetProp(h, kSkinProperty, data);
}
}  // namespace

namespace shell {

void SkinClassBackground(HWND h) {
  std::string name = GetClassNameString(h);
  auto current = reinterpret_cast<HBRUSH>(GetClassLongPtr(h, GCLP_HBRBACKGROUND));
  // Only the first brush that is not the skin's is kept per class name: a second header of the
  // same class already returns g_SkinBrush, so the saved original is not overwritten.
  if (current != g_SkinBrush && !ReplacedBackgrounds().count(name))
    ReplacedBackgrounds()[name] = current;
  SetClassLongPtr(h, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(g_SkinBrush));
}

}  // namespace shell

SkinData::SkinData() = default;
SkinData::~SkinData() = default;

namespace shell {

LRESULT SkinPassOn(HWND h, UINT msg, WPARAM w, LPARAM l) {
  auto it = Unlinked().find(h);
  if (it == Unlinked().end()) return DefWindowProc(h, msg, w, l);
  WNDPROC previous = it->second;
  // WM_NCDESTROY is the window's last message, so its entry goes now; previous was copied first
  // because erase invalidates the iterator.
  if (msg == WM_NCDESTROY) Unlinked().erase(it);
  return CallWindowProc(previous, h, msg, w, l);
}

SkinData* SkinDataOf(HWND hWnd) { return static_cast<SkinData*>(GetProp(hWnd, kSkinProperty)); }

// Does nothing for a window without a record; otherwise the property, the list entry and the
// record go together.
void SkinForget(HWND hWnd) {
  SkinData* data = SkinDataOf(hWnd);
  if (!data) return;
  RemoveProp(hWnd, kSkinProperty);
  g_SkinWindows.erase(std::remove(g_SkinWindows.begin(), g_SkinWindows.end(), data),
                      g_SkinWindows.end());
  delete data;
}

void SkinStart() {
  if (g_SkinHook) return;  // already on: the records and brush in use stay
  // The brush exists before the hook, since the first window skinned may take it as its class
  // background.
  g_SkinBrush = CreateSolidBrush(kSkinColor);
  g_SkinWindows.clear();
  g_SkinWindows.reserve(100);
  // A CBT hook on the calling thread only: windows that other threads create are not skinned.
  g_SkinHook = SetWindowsHookEx(WH_CBT, SkinCreateHook, nullptr, GetCurrentThreadId());
}

int SkinStop() {
  if (!g_SkinHook) return -1;
  // When the hook cannot be removed, nothing else is touched, so SkinStop can be tried again.
  if (!UnhookWindowsHookEx(g_SkinHook)) return static_cast<int>(GetLastError());
  g_SkinHook = nullptr;
  for (SkinData* data : g_SkinWindows) {
    if (data->previous && IsWindow(data->hwnd)) {
      // A procedure installed after the skin's stays first; the skin's
      // then only passes on.
      if (SkinOwnsProcedure(data->hwnd))
        SetWindowLongPtr(data->hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(data->previous));
      else
        Unlinked()[data->hwnd] = data->previous;
    }
    RemoveProp(data->hwnd, kSkinProperty);
    delete data;
  }
  g_SkinWindows.clear();
  for (auto& [name, brush] : ReplacedBackgrounds()) SetClassBackground(name.c_str(), brush);
  ReplacedBackgrounds().clear();
  DeleteObject(g_SkinBrush);
  g_SkinBrush = nullptr;
  return 0;
}

// Removes only the hook: records, subclassing and the brush stay, and a later SkinStop then finds
// no hook and returns -1.
int SkinUnhook() {
  if (!UnhookWindowsHookEx(g_SkinHook)) return static_cast<int>(GetLastError());
  g_SkinHook = nullptr;
  return 0;
}

void SetMenuBackground(HWND window, HMENU menu, COLORREF color) {
  SetMenuBackgroundColor(menu, color, true);
  if (window) SetMenu(window, menu);
}

// For both HCBT_CREATEWND and HCBT_DESTROYWND, wParam is the window. A window that already carries
// a record is not skinned twice, and every code goes on to the next hook.
LRESULT SkinCreateHook(int code, WPARAM wParam, LPARAM lParam) {
  auto h = reinterpret_cast<HWND>(wParam);
  if (code == HCBT_CREATEWND && !GetProp(h, kSkinProperty)) {
    Skin(h);
  } else if (code == HCBT_DESTROYWND) {
    // Windows that were not subclassed see no last message of ours.
    if (SkinData* data = SkinDataOf(h); data && !data->previous) SkinForget(h);
  }
  return CallNextHookEx(g_SkinHook, code, wParam, lParam);
}

}  // namespace shell
