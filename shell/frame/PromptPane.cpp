#include "shell/frame/PromptPane.h"

#include "platform/window/Dc.h"
#include "platform/window/Frame.h"
#include "platform/window/Menu.h"
#include "platform/window/Resources.h"

#include <algorithm>
#include <set>

namespace {

// The pane's sunken edge and the text's inset on both sides.
constexpr int kPaneInsets = 8;

void CollectCommands(HMENU menu, std::set<UINT>& ids) {
  for (int i = 0, n = GetMenuItemCount(menu); i < n; ++i) {
    if (HMENU sub = GetSubMenu(menu, i))
      CollectCommands(sub, ids);
    else if (const UINT id = GetMenuItemID(menu, i); id != 0 && id != UINT(-1))
      ids.insert(id);
  }
}

}  // namespace

namespace frame {

int PromptPaneWidth(CStatusBar& bar, HMENU menu, const CToolBar& toolbar) {
  std::set<UINT> ids{AFX_IDS_IDLEMESSAGE};
  if (menu) CollectCommands(menu, ids);
  for (int i = 0; i < toolbar.GetCount(); ++i) ids.insert(toolbar.GetItemID(i));
  CClientDC dc(&bar);
  int widest = 0;
  for (UINT id : ids)
    if (const auto text = resources::String(id)) {
      // The prompt is the string up to its first line break.
      const CString prompt(text->substr(0, text->find('\n')).c_str());
      widest = std::max(widest, static_cast<int>(dc.GetTextExtent(prompt).cx));
    }
  return widest + kPaneInsets;
}

}  // namespace frame
