/*
 * Checks the services layer that Windows-style calls go through. It covers which services object
 * is in place as FakeServices scopes nest and end, that Sleep and the tick counts reach the fake
 * clock, and what BasicServices answers with no window system. It also checks how escaped
 * exceptions are reported and that the fake fails the test for boxes and dialogs it was not
 * scripted for. The shell_open tests put an xdg-open script, or none, alone on the PATH to see
 * whether BasicServices can start it, then check the codes ShellExecute returns through the
 * services.
 */
#include "platform/afx/Exception.h"
#include "platform/afx/tests/TempFolder.h"
#include "platform/services/tests/FakeServices.h"
#include "platform/services/tests/OpenerOnPath.h"
#include "platform/win/ShellExecute.h"
#include "platform/win/Sleep.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

using services::FakeServices;

namespace {

// Each FakeServices is current from its construction until it ends, and then the one before it is
// current again. The Sleep(7) in the inner scope therefore goes to inner, which is why outer's
// Sleeps holds only the 9.
TEST(Services, TheDefaultIsInPlaceAndInstallationsNest) {
  services::Services& basic = services::Current();
  EXPECT_NE(dynamic_cast<services::BasicServices*>(&basic), nullptr);
  {
    FakeServices outer;
    EXPECT_EQ(&services::Current(), &outer);
    EXPECT_EQ(FakeServices::Active(), &outer);
    {
      FakeServices inner;
      EXPECT_EQ(&services::Current(), &inner);
      Sleep(7);
    }
    EXPECT_EQ(&services::Current(), &outer);
    EXPECT_EQ(FakeServices::Active(), &outer);
    Sleep(9);
    EXPECT_EQ(outer.Clock().Sleeps(), std::vector<DWORD>{9});
  }
  EXPECT_EQ(&services::Current(), &basic);
  EXPECT_EQ(FakeServices::Active(), nullptr);
  EXPECT_EQ(services::Install(nullptr), nullptr);  // the default replaced by itself
}

TEST(Services, PausesAndTicksGoThroughTheServicesInPlace) {
  FakeServices fake;
  fake.Clock().Advance(4000);  // starts at 1000
  const ULONGLONG before = GetTickCount64();
  Sleep(500);
  Sleep(0);
  Sleep(3000);
  // The clock reads 5000 after the advance, and the sleeps add 500 + 0 + 3000 = 3500, giving 8500.
  // Sleeping moves the fake clock, and the sleep of 0 is still recorded as a call.
  EXPECT_EQ(GetTickCount64() - before, 3500u);
  EXPECT_EQ(GetTickCount(), 8500u);
  EXPECT_EQ(fake.Clock().Sleeps(), (std::vector<DWORD>{500, 0, 3000}));
  EXPECT_EQ(fake.Clock().TotalSlept(), 3500u);
}

TEST(Services, TheDefaultClockIsRealAndMonotonic) {
  const ULONGLONG t0 = GetTickCount64();
  Sleep(0);  // only yields
  // Only monotonicity can be checked on the real clock; equal readings pass, since the yield may
  // take less than a tick.
  EXPECT_GE(GetTickCount64(), t0);
}

TEST(Services, WithoutWindowsBoxesAnswerAsClosedAndDialogsAreCancelled) {
  services::BasicServices basic;
  struct Row {
    UINT type;
    int answer;
  };
  // Without a window system, only the plain OK box is answered with IDOK; every type offering a
  // cancel or a no is answered with IDCANCEL.
  for (Row row : {Row{MB_OK | MB_ICONEXCLAMATION, IDOK}, Row{MB_OKCANCEL, IDCANCEL},
                  Row{MB_YESNO, IDCANCEL}, Row{MB_YESNOCANCEL | MB_ICONQUESTION, IDCANCEL}})
    EXPECT_EQ(basic.MessageBox(nullptr, {"(expected on stderr)", "", row.type}), row.answer)
        << row.type;
  CommonDialogRequest request(CommonDialogRequest::Kind::OpenFile);
  // Set first, so the test shows that CommonDialog clears it rather than leaving it as it was.
  request.accepted = true;
  basic.CommonDialog(nullptr, request);
  EXPECT_FALSE(request.accepted);
  // BasicServices gives empty text for this string id.
  EXPECT_EQ(basic.Text(321), "");
}

TEST(Services, ABoxWithoutCaptionAsksForTheApplicationTitle) {
  FakeServices fake;
  fake.ExpectBox(IDYES, "save");
  EXPECT_EQ(services::ShowMessageBox(nullptr, "save it?", nullptr, MB_YESNO), IDYES);
  fake.ExpectBox(IDOK);
  services::ShowMessageBox(nullptr, nullptr, "Math Error", MB_OK);
  ASSERT_EQ(fake.Boxes().size(), 2u);
  // A null caption reaches the services as an empty string, and a null text likewise, checked
  // below.
  EXPECT_EQ(fake.Boxes()[0].caption, "");
  EXPECT_EQ(fake.Boxes()[0].type, UINT{MB_YESNO});
  EXPECT_EQ(fake.Boxes()[1].text, "");
  EXPECT_EQ(fake.Boxes()[1].caption, "Math Error");
}

// What escapes a handler: the framework's exceptions report their own text
// and are freed, the user abort says nothing, others show what() or a
// general text.
TEST(Services, EscapedExceptionsAreToldAsTheFrameworkTellsThem) {
  FakeServices fake;
  // Lets the reported boxes appear without an ExpectBox for each, so that only their texts and
  // types are checked.
  fake.AnswerUnscriptedBoxes();
  // Catches whatever thrower throws and hands it, as a std::exception_ptr, to ReportException of
  // the services in place, which here is the fake.
  auto report = [&](auto thrower) {
    try {
      thrower();
    } catch (...) {
      services::Current().ReportException(std::current_exception());
    }
  };
  report([] { AfxThrowUserException(); });
  // Checked before the others are reported, to show that the user exception alone produces no box.
  EXPECT_TRUE(fake.BoxTexts().empty());
  report([] { throw new CInvalidArgException(TRUE); });  // freed: ASan would see a leak
  report([] { throw std::runtime_error("disk full"); });
  // An empty what() falls back to the general text, as does the thrown int.
  report([] { throw std::runtime_error(""); });
  report([] { throw 42; });
  EXPECT_EQ(fake.BoxTexts(), (std::vector<std::string>{"Encountered an improper argument.",
                                                       "disk full", "An unexpected error occurred.",
                                                       "An unexpected error occurred."}));
  // Every reported error uses the same exclamation OK box.
  for (const MessageBoxCall& box : fake.Boxes())
    EXPECT_EQ(box.type, UINT{MB_OK | MB_ICONEXCLAMATION});
}

TEST(FakeServices, UnscriptedBoxesAndDialogsFailTheTest) {
  // Each block installs a fake, makes it fail nonfatally and ends it inside the macro, so the
  // failure is caught there instead of failing this test. Each string only has to appear within
  // the failure message.
  EXPECT_NONFATAL_FAILURE(
      {
        FakeServices fake;
        EXPECT_EQ(services::ShowMessageBox(nullptr, "surprise", nullptr, MB_YESNO), IDCANCEL);
      },
      "did not expect: \"surprise\"");
  EXPECT_NONFATAL_FAILURE(
      {
        FakeServices fake;
        fake.SetDialogNamer([](HWND) { return std::string("Connect"); });
        services::Current().RunModal(nullptr);
      },
      "modal dialog the test did not expect: \"Connect\"");
  EXPECT_NONFATAL_FAILURE(
      {
        FakeServices fake;
        fake.ExpectCommonDialog(CommonDialogRequest::Kind::SaveFile,
                                [](CommonDialogRequest& r) { r.accepted = true; });
        CommonDialogRequest open(CommonDialogRequest::Kind::OpenFile);
        services::Current().CommonDialog(nullptr, open);
      },
      "another common dialog than expected");
  EXPECT_NONFATAL_FAILURE(
      {
        FakeServices fake;
        fake.ExpectBox(IDOK, "the text");
        services::ShowMessageBox(nullptr, "another text", nullptr, MB_OK);
      },
      "lacks \"the text\"");
  // Nothing here shows a box, so the failure for the scripted box that never appeared comes when
  // the fake ends at the close of the block.
  EXPECT_NONFATAL_FAILURE(
      {
        FakeServices fake;
        fake.ExpectBox(IDOK);
      },
      "1 expected message box(es) never appeared");
}

TEST(FakeServices, AnswersFromItsScriptsInOrder) {
  FakeServices fake;
  // Scripted answers are used in the order they were added, whatever the box type; PendingBoxes
  // counts those still unused.
  fake.ExpectBox(IDNO);
  fake.ExpectBox(IDRETRY);
  EXPECT_EQ(services::ShowMessageBox(nullptr, "a", nullptr, MB_YESNO), IDNO);
  EXPECT_EQ(services::ShowMessageBox(nullptr, "b", nullptr, MB_RETRYCANCEL), IDRETRY);
  EXPECT_EQ(fake.PendingBoxes(), 0u);

  HWND handed = nullptr;
  fake.ExpectModal([&](HWND dialog) { handed = dialog; });
  // The modal script receives the very handle passed to RunModal; any non-null value serves, since
  // it is only compared.
  services::Current().RunModal(reinterpret_cast<HWND>(0x10));
  EXPECT_EQ(handed, reinterpret_cast<HWND>(0x10));

  fake.ExpectCommonDialog(CommonDialogRequest::Kind::Color, [](CommonDialogRequest& r) {
    r.accepted = true;
    r.color = 0x123456;
  });
  CommonDialogRequest color(CommonDialogRequest::Kind::Color);
  services::Current().CommonDialog(nullptr, color);
  EXPECT_TRUE(color.accepted);
  EXPECT_EQ(color.color, 0x123456u);

  // A text set for an id takes precedence over the text source; any other id goes to the source.
  fake.SetText(300, "fixed");
  fake.SetTextSource([](int id) { return "text " + std::to_string(id); });
  EXPECT_EQ(services::Current().Text(300), "fixed");
  EXPECT_EQ(services::Current().Text(321), "text 321");
}

}  // namespace

namespace shell_open {

using opener_test::OpenerOnPath;

// BasicServices reports only whether xdg-open could be started: the script exiting 0 gives true,
// although page.html never exists.
TEST(Services, TheDefaultOpenerSaysWhetherXdgOpenCouldBeStarted) {
  services::BasicServices basic;
  {
    OpenerOnPath opener("exit 0");
    EXPECT_TRUE(basic.OpenDocument(opener.Folder() / "page.html", opener.Folder().path(), {}));
  }
  // The first OpenerOnPath has ended and restored PATH before this one points PATH at a folder
  // with no xdg-open, so the start fails.
  OpenerOnPath none(std::nullopt);
  EXPECT_FALSE(basic.OpenDocument(none.Folder() / "page.html", "", {}));
}

TEST(Services, ShellExecuteOpensAnExistingDocumentThroughTheServices) {
  FakeServices fake;
  TempFolder folder;
  std::ofstream(folder / "Help_EN.html") << "<html></html>";
  // ShellExecute returns above 32 on success, 2 for a missing file and 31 when the services could
  // not open the document.
  EXPECT_GT(ShellExecute(nullptr, "open", (folder / "Help_EN.html").c_str(), nullptr,
                         folder.path().c_str(), 4),
            32);
  EXPECT_EQ(ShellExecute(nullptr, "open", (folder / "missing.html").c_str(), nullptr, nullptr, 4),
            2);
  fake.SetOpenDocumentResult(false);
  EXPECT_EQ(ShellExecute(nullptr, "open", (folder / "Help_EN.html").c_str(), nullptr, nullptr, 4),
            31);
  // The missing file never reached the services, so only two of the three calls were recorded.
  ASSERT_EQ(fake.OpenedDocuments().size(), 2u);
  EXPECT_EQ(fake.OpenedDocuments()[0].path, folder / "Help_EN.html");
  EXPECT_EQ(fake.OpenedDocuments()[0].folder, folder.path().string());
  // A null folder argument arrives as an empty string.
  EXPECT_EQ(fake.OpenedDocuments()[1].folder, "");
}

}  // namespace shell_open
