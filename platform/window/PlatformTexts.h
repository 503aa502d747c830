#pragma once
// The window layer's own texts (message-box buttons, the Window menu's
// extra item and its dialog) in the thread's user-interface language
// (platform/win/UiLanguage.h), as the platform shows its own texts.

#include "platform/window/WindowSide.h"

// clang-format off
#define PELMORAN_PLATFORM_TEXTS(X)                           \
  X(Ok, "OK", "确定")                                        \
  X(Cancel, "Cancel", "取消")                                \
  X(Abort, "&Abort", "中止")                                 \
  X(Retry, "&Retry", "重试")                                 \
  X(Ignore, "&Ignore", "忽略")                               \
  X(Yes, "&Yes", "是")                                       \
  X(No, "&No", "否")                                         \
  X(MoreWindows, "&More Windows...", "其他窗口(&M)...")      \
  X(SelectWindow, "Select Window", "选择窗口")
// clang-format on

enum class PlatformText {
#define PELMORAN_PLATFORM_TEXT_ID(name, english, chinese) name,
  PELMORAN_PLATFORM_TEXTS(PELMORAN_PLATFORM_TEXT_ID)
#undef PELMORAN_PLATFORM_TEXT_ID
};

// The text in the current user-interface language (UTF-8).
const char* PlatformTextOf(PlatformText text);
