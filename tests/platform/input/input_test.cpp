// SPDX-License-Identifier: MIT
// Keyboard and pads through real SDL events: key events pushed into SDL's queue and SDL's
// virtual joysticks, read back through GetPadState and KeyDown after ProcessMessages.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/input.h"
#include "platform/sdl_state.h"
#include "platform/system.h"

namespace {

class Input : public ::testing::Test {
  protected:
    void SetUp() override {
        // The window backend's keyboard and pads, without a display.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        plat::SetWindowed(true);
        ASSERT_EQ(plat::Init(), 0);
    }
    void TearDown() override {
        for (int i = SDL_NumJoysticks() - 1; i >= 0; --i)
            if (SDL_JoystickIsVirtual(i)) SDL_JoystickDetachVirtual(i);
        plat::End();
    }

    static void Key(SDL_Scancode sc, bool down, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = sc;
        e.key.keysym.sym = SDL_GetKeyFromScancode(sc);
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
    }

    // A virtual pad SDL takes for a game controller; returns its device index.
    static int AttachController() {
        SDL_VirtualJoystickDesc d{};
        d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        d.naxes = SDL_CONTROLLER_AXIS_MAX;
        d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        d.name = "test pad";
        return SDL_JoystickAttachVirtualEx(&d);
    }
};

TEST_F(Input, KeyboardMapsOntoTheFirstPad) {
    struct Case {
        SDL_Scancode key;
        uint32_t bits;
    } cases[] = {
        {SDL_SCANCODE_DOWN, plat::kPadDown},
        {SDL_SCANCODE_KP_2, plat::kPadDown},
        {SDL_SCANCODE_LEFT, plat::kPadLeft},
        {SDL_SCANCODE_KP_4, plat::kPadLeft},
        {SDL_SCANCODE_RIGHT, plat::kPadRight},
        {SDL_SCANCODE_KP_6, plat::kPadRight},
        {SDL_SCANCODE_UP, plat::kPadUp},
        {SDL_SCANCODE_KP_8, plat::kPadUp},
        {SDL_SCANCODE_Z, 0x10},
        {SDL_SCANCODE_X, 0x20},
        {SDL_SCANCODE_C, 0x40},
        {SDL_SCANCODE_A, 0x80},
        {SDL_SCANCODE_S, 0x100},
        {SDL_SCANCODE_D, 0x200},
        {SDL_SCANCODE_Q, 0x400},
        {SDL_SCANCODE_W, 0x800},
        {SDL_SCANCODE_ESCAPE, 0x1000},
        {SDL_SCANCODE_SPACE, 0x2000},
        {SDL_SCANCODE_RETURN, 0},
        {SDL_SCANCODE_E, 0},
        {SDL_SCANCODE_KP_5, 0},
    };
    for (const Case& c : cases) {
        Key(c.key, true);
        plat::ProcessMessages();
        EXPECT_EQ(plat::GetPadState(plat::kInputKeyAndPad1), c.bits) << SDL_GetScancodeName(c.key);
        EXPECT_EQ(plat::GetPadState(plat::kInputPad2), 0u);
        Key(c.key, false);
        plat::ProcessMessages();
        EXPECT_EQ(plat::GetPadState(plat::kInputKeyAndPad1), 0u) << SDL_GetScancodeName(c.key);
    }
    // Held together, the bits add up; the keypad and the arrows give the same direction.
    Key(SDL_SCANCODE_Z, true);
    Key(SDL_SCANCODE_UP, true);
    Key(SDL_SCANCODE_KP_8, true);
    plat::ProcessMessages();
    EXPECT_EQ(plat::GetPadState(plat::kInputKeyAndPad1), 0x10u | plat::kPadUp);
    Key(SDL_SCANCODE_UP, false);
    plat::ProcessMessages();
    EXPECT_EQ(plat::GetPadState(plat::kInputKeyAndPad1), 0x10u | plat::kPadUp);
}

TEST_F(Input, KeyDownTakesPcScanCodes) {
    struct Case {
        int code;
        SDL_Scancode key;
    } cases[] = {
        {plat::kKeyEscape, SDL_SCANCODE_ESCAPE},
        {plat::kKeyReturn, SDL_SCANCODE_RETURN},
        {57, SDL_SCANCODE_SPACE},
        {44, SDL_SCANCODE_Z},
        {200, SDL_SCANCODE_UP},
        {208, SDL_SCANCODE_DOWN},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(plat::KeyDown(c.code)) << c.code;
        Key(c.key, true);
        plat::ProcessMessages();
        EXPECT_TRUE(plat::KeyDown(c.code)) << c.code;
        for (const Case& other : cases)
            EXPECT_EQ(plat::KeyDown(other.code), other.code == c.code) << other.code;
        plat::GetPadState(plat::kInputKeyAndPad1);  // a frame sees it held
        Key(c.key, false);
        plat::ProcessMessages();
        plat::GetPadState(plat::kInputKeyAndPad1);  // the next frame's sample
        EXPECT_FALSE(plat::KeyDown(c.code)) << c.code;
    }
    EXPECT_FALSE(plat::KeyDown(0));
    EXPECT_FALSE(plat::KeyDown(-1));
    EXPECT_FALSE(plat::KeyDown(100000));
}

TEST_F(Input, ATapShorterThanAFrameCountsOnceForEveryReaderOfTheFrame) {
    Key(SDL_SCANCODE_RIGHT, true);
    Key(SDL_SCANCODE_RIGHT, false);
    Key(SDL_SCANCODE_ESCAPE, true);
    Key(SDL_SCANCODE_ESCAPE, false);
    plat::ProcessMessages();
    plat::ProcessMessages();  // more messages before the frame samples the input
    EXPECT_TRUE(plat::KeyDown(plat::kKeyEscape));
    EXPECT_EQ(plat::GetPadState(plat::kInputKeyAndPad1), plat::kPadRight | 0x1000u);
    // The configuration screen reads the raw pads again after the frame's sample.
    EXPECT_EQ(plat::GetPadState(plat::kInputKeyAndPad1), plat::kPadRight | 0x1000u);
    EXPECT_TRUE(plat::KeyDown(plat::kKeyEscape));
    plat::ProcessMessages();  // the frame goes on; the next one must not see the tap again
    EXPECT_FALSE(plat::KeyDown(plat::kKeyEscape));
    EXPECT_EQ(plat::GetPadState(plat::kInputKeyAndPad1), 0u);
}

TEST_F(Input, ATapBetweenMessagesAndTheSampleWaitsForTheSample) {
    // Taps that come in after a sample's frame handled its messages belong to the next frame.
    plat::GetPadState(plat::kInputKeyAndPad1);
    plat::ProcessMessages();
    Key(SDL_SCANCODE_Z, true);
    Key(SDL_SCANCODE_Z, false);
    plat::ProcessMessages();
    plat::ProcessMessages();
    EXPECT_EQ(plat::GetPadState(plat::kInputKeyAndPad1), 0x10u);
}

TEST_F(Input, ATapBeforeASampleStaysDownForTheKeyTestsAfterIt) {
    // The quit box samples the input and only then asks whether Return is down.
    Key(SDL_SCANCODE_RETURN, true);
    Key(SDL_SCANCODE_RETURN, false);
    plat::ProcessMessages();
    plat::GetPadState(plat::kInputKeyAndPad1);
    EXPECT_TRUE(plat::KeyDown(plat::kKeyReturn));
    EXPECT_TRUE(plat::KeyDown(plat::kKeyReturn));
    plat::ProcessMessages();
    plat::GetPadState(plat::kInputKeyAndPad1);  // the next frame's sample
    EXPECT_FALSE(plat::KeyDown(plat::kKeyReturn));
}

TEST_F(Input, FocusLossReleasesHeldKeys) {
    Key(SDL_SCANCODE_Z, true);
    plat::ProcessMessages();
    ASSERT_EQ(plat::GetPadState(plat::kInputKeyAndPad1), 0x10u);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
    plat::ProcessMessages();
    EXPECT_EQ(plat::GetPadState(plat::kInputKeyAndPad1), 0u);
    // The game pauses for it, once for each loss.
    EXPECT_TRUE(plat::TakeFocusLoss());
    EXPECT_FALSE(plat::TakeFocusLoss());
    // The keyboard's W and Q give Start's and Back's button bits, not the menu buttons.
    Key(SDL_SCANCODE_W, true);
    Key(SDL_SCANCODE_Q, true);
    plat::ProcessMessages();
    EXPECT_EQ(plat::GetPadMenuButtons(), 0u);
}

TEST_F(Input, AltEnterTogglesFullScreenAndIsNoReturnPress) {
    SDL_Window* w = plat::detail::backend.window;
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    Key(SDL_SCANCODE_RETURN, true, KMOD_LALT);
    plat::ProcessMessages();
    EXPECT_FALSE(plat::KeyDown(plat::kKeyReturn));
    EXPECT_TRUE(plat::detail::backend.fullscreen);
    Key(SDL_SCANCODE_RETURN, false, KMOD_LALT);
    Key(SDL_SCANCODE_RETURN, true, KMOD_LALT);
    plat::ProcessMessages();
    EXPECT_FALSE(plat::detail::backend.fullscreen);
}

TEST_F(Input, ClosingTheWindowIsReportedFromThenOn) {
    EXPECT_EQ(plat::ProcessMessages(), 0);
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    EXPECT_EQ(plat::ProcessMessages(), -1);
    EXPECT_EQ(plat::ProcessMessages(), -1);
}

TEST_F(Input, ControllerButtonsSticksAndTriggersInTheirFixedOrder) {
    int device = AttachController();
    ASSERT_GE(device, 0) << SDL_GetError();
    plat::ProcessMessages();  // the pad is taken on at once
    ASSERT_TRUE(SDL_IsGameController(device));
    SDL_Joystick* j = SDL_JoystickOpen(device);
    ASSERT_NE(j, nullptr);
    // Triggers rest at the bottom of the joystick axis range (a virtual axis starts mid-way).
    const int kTriggerRest = -32768;
    SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_TRIGGERLEFT, kTriggerRest);
    SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, kTriggerRest);
    plat::ProcessMessages();
    EXPECT_EQ(plat::GetPadState(plat::kInputKeyAndPad1), 0u);
    struct Case {
        int button;  // SDL controller button, or -1 for an axis
        int axis, value;
        uint32_t bits;
    } cases[] = {
        {SDL_CONTROLLER_BUTTON_A, 0, 0, plat::PadButton(1)},
        {SDL_CONTROLLER_BUTTON_B, 0, 0, plat::PadButton(2)},
        {SDL_CONTROLLER_BUTTON_X, 0, 0, plat::PadButton(3)},
        {SDL_CONTROLLER_BUTTON_Y, 0, 0, plat::PadButton(4)},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 0, 0, plat::PadButton(5)},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 0, 0, plat::PadButton(6)},
        {SDL_CONTROLLER_BUTTON_BACK, 0, 0, plat::PadButton(7)},
        {SDL_CONTROLLER_BUTTON_START, 0, 0, plat::PadButton(8)},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, 0, 0, plat::PadButton(9)},
        {SDL_CONTROLLER_BUTTON_RIGHTSTICK, 0, 0, plat::PadButton(10)},
        {SDL_CONTROLLER_BUTTON_GUIDE, 0, 0, plat::PadButton(13)},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, 0, 0, plat::kPadUp},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0, 0, plat::kPadDown},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0, 0, plat::kPadLeft},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0, 0, plat::kPadRight},
        {-1, SDL_CONTROLLER_AXIS_LEFTX, -20000, plat::kPadLeft},
        {-1, SDL_CONTROLLER_AXIS_LEFTX, 20000, plat::kPadRight},
        {-1, SDL_CONTROLLER_AXIS_LEFTY, -20000, plat::kPadUp},
        {-1, SDL_CONTROLLER_AXIS_LEFTY, 20000, plat::kPadDown},
        {-1, SDL_CONTROLLER_AXIS_LEFTX, 8000, 0},  // inside the dead zone
        {-1, SDL_CONTROLLER_AXIS_RIGHTX, 30000, 0},
        {-1, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 30000, plat::PadButton(11)},
        {-1, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000, plat::PadButton(12)},
        {-1, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -20000, 0},  // a light touch
    };
    for (const Case& c : cases) {
        if (c.button >= 0)
            SDL_JoystickSetVirtualButton(j, c.button, SDL_PRESSED);
        else
            SDL_JoystickSetVirtualAxis(j, c.axis, static_cast<Sint16>(c.value));
        plat::ProcessMessages();
        EXPECT_EQ(plat::GetPadState(plat::kInputKeyAndPad1), c.bits)
            << "button " << c.button << " axis " << c.axis << " " << c.value;
        // Start, Back and Guide are also told apart from the buttons, for pausing.
        const uint32_t menu = c.button == SDL_CONTROLLER_BUTTON_START   ? plat::kMenuStart
                              : c.button == SDL_CONTROLLER_BUTTON_BACK  ? plat::kMenuBack
                              : c.button == SDL_CONTROLLER_BUTTON_GUIDE ? plat::kMenuGuide
                                                                        : 0u;
        EXPECT_EQ(plat::GetPadMenuButtons(), menu) << "button " << c.button;
        bool trigger =
            c.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || c.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
        if (c.button >= 0)
            SDL_JoystickSetVirtualButton(j, c.button, SDL_RELEASED);
        else
            SDL_JoystickSetVirtualAxis(j, c.axis, trigger ? kTriggerRest : 0);
        plat::ProcessMessages();
        EXPECT_EQ(plat::GetPadState(plat::kInputKeyAndPad1), 0u);
    }
    // The pad and the keyboard together.
    SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    Key(SDL_SCANCODE_X, true);
    plat::ProcessMessages();
    EXPECT_EQ(plat::GetPadState(plat::kInputKeyAndPad1), 0x30u);
    SDL_JoystickClose(j);
}

TEST_F(Input, APadTapShorterThanAFrameCountsOnceForEveryReaderOfTheFrame) {
    int device = AttachController();
    ASSERT_GE(device, 0) << SDL_GetError();
    plat::ProcessMessages();
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device);
    // The press and the release come in one round of messages: the state SDL keeps shows
    // neither, only the events do.
    auto Tap = [id](int button) {
        for (Uint32 type : {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.cbutton.which = id;
            e.cbutton.button = static_cast<Uint8>(button);
            e.cbutton.state = type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            SDL_PushEvent(&e);
        }
    };
    struct Case {
        int button;
        uint32_t bits, menu;
    } cases[] = {
        {SDL_CONTROLLER_BUTTON_B, plat::PadButton(2), 0},
        {SDL_CONTROLLER_BUTTON_START, plat::PadButton(8), plat::kMenuStart},
        {SDL_CONTROLLER_BUTTON_GUIDE, plat::PadButton(13), plat::kMenuGuide},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Tap(c.button);
        plat::ProcessMessages();
        EXPECT_EQ(plat::GetPadState(plat::kInputKeyAndPad1), c.bits);
        EXPECT_EQ(plat::GetPadState(plat::kInputKeyAndPad1), c.bits);  // the screen's own read
        EXPECT_EQ(plat::GetPadMenuButtons(), c.menu);
        plat::ProcessMessages();
        EXPECT_EQ(plat::GetPadState(plat::kInputKeyAndPad1), 0u);
        EXPECT_EQ(plat::GetPadMenuButtons(), 0u);
    }
}

TEST_F(Input, PadsPluggedInDuringPlayWorkAtOnceAndLeaveCleanly) {
    EXPECT_EQ(plat::GetPadState(plat::kInputPad2), 0u);
    int first = AttachController();
    int second = AttachController();
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    plat::ProcessMessages();
    SDL_Joystick* a = SDL_JoystickOpen(first);
    SDL_Joystick* b = SDL_JoystickOpen(second);
    SDL_JoystickSetVirtualButton(a, SDL_CONTROLLER_BUTTON_B, SDL_PRESSED);
    SDL_JoystickSetVirtualButton(b, SDL_CONTROLLER_BUTTON_X, SDL_PRESSED);
    plat::ProcessMessages();
    EXPECT_EQ(plat::GetPadState(plat::kInputKeyAndPad1), plat::PadButton(2));
    EXPECT_EQ(plat::GetPadState(plat::kInputPad2), plat::PadButton(3));
    EXPECT_EQ(plat::GetPadState(plat::kInputPad3), 0u);

    // The first pad is pulled out: its slot empties, the second pad stays where it was.
    SDL_JoystickID idA = SDL_JoystickInstanceID(a);
    SDL_JoystickClose(a);
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == idA) SDL_JoystickDetachVirtual(i);
    plat::ProcessMessages();
    EXPECT_EQ(plat::GetPadState(plat::kInputKeyAndPad1), 0u);
    EXPECT_EQ(plat::GetPadState(plat::kInputPad2), plat::PadButton(3));

    // A third pad takes the free first slot.
    int third = AttachController();
    ASSERT_GE(third, 0);
    plat::ProcessMessages();
    SDL_Joystick* c = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) != SDL_JoystickInstanceID(b))
            c = SDL_JoystickOpen(i);
    ASSERT_NE(c, nullptr);
    SDL_JoystickSetVirtualButton(c, SDL_CONTROLLER_BUTTON_Y, SDL_PRESSED);
    plat::ProcessMessages();
    EXPECT_EQ(plat::GetPadState(plat::kInputKeyAndPad1), plat::PadButton(4));
    SDL_JoystickClose(b);
    SDL_JoystickClose(c);
}

TEST_F(Input, JoysticksSdlDoesNotKnowGiveTheirRawButtonsInOrder) {
    SDL_VirtualJoystickDesc d{};
    d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    d.type = SDL_JOYSTICK_TYPE_ARCADE_STICK;
    d.naxes = 2;
    d.nbuttons = 30;
    d.nhats = 1;
    d.name = "arcade stick";
    int device = SDL_JoystickAttachVirtualEx(&d);
    ASSERT_GE(device, 0) << SDL_GetError();
    plat::ProcessMessages();
    if (SDL_IsGameController(device)) GTEST_SKIP() << "SDL maps this stick as a controller";
    SDL_Joystick* j = SDL_JoystickOpen(device);
    ASSERT_NE(j, nullptr);
    struct Case {
        int button, hat, axis, value;
        uint32_t bits;
    } cases[] = {
        {0, -1, -1, 0, plat::PadButton(1)},
        {5, -1, -1, 0, plat::PadButton(6)},
        {27, -1, -1, 0, plat::PadButton(28)},
        {28, -1, -1, 0, 0},  // beyond the layout
        {-1, SDL_HAT_UP, -1, 0, plat::kPadUp},
        {-1, SDL_HAT_RIGHTDOWN, -1, 0, plat::kPadRight | plat::kPadDown},
        {-1, -1, 0, -32768, plat::kPadLeft},
        {-1, -1, 1, 32767, plat::kPadDown},
    };
    for (const Case& c : cases) {
        if (c.button >= 0) SDL_JoystickSetVirtualButton(j, c.button, SDL_PRESSED);
        if (c.hat >= 0) SDL_JoystickSetVirtualHat(j, 0, static_cast<Uint8>(c.hat));
        if (c.axis >= 0) SDL_JoystickSetVirtualAxis(j, c.axis, static_cast<Sint16>(c.value));
        plat::ProcessMessages();
        EXPECT_EQ(plat::GetPadState(plat::kInputKeyAndPad1), c.bits) << c.button << " " << c.hat;
        if (c.button >= 0) SDL_JoystickSetVirtualButton(j, c.button, SDL_RELEASED);
        if (c.hat >= 0) SDL_JoystickSetVirtualHat(j, 0, SDL_HAT_CENTERED);
        if (c.axis >= 0) SDL_JoystickSetVirtualAxis(j, c.axis, 0);
    }
    SDL_JoystickClose(j);
}

TEST(Start, FailsWithoutADisplay) {
    // Without a display SDL would pick a driver that shows nothing; the player would have a game
    // running that no one can see or close.
    std::string display = std::getenv("DISPLAY") != nullptr ? std::getenv("DISPLAY") : "";
    std::string wayland =
        std::getenv("WAYLAND_DISPLAY") != nullptr ? std::getenv("WAYLAND_DISPLAY") : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    EXPECT_EQ(plat::Init(), -1);
    plat::End();
    // Asked for, such a driver starts: the fixture above runs every other case on one.
    if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
    if (!wayland.empty()) setenv("WAYLAND_DISPLAY", wayland.c_str(), 1);
}

TEST(Start, FindsGameFilesBesideTheProgramWhereverItIsStartedFrom) {
    // Started from a launcher or another folder, the game must still find its files; before, it
    // looked in the working directory and showed a blank window with nothing to say why.
    namespace fs = std::filesystem;
    char* base = SDL_GetBasePath();
    ASSERT_NE(base, nullptr);
    const fs::path beside = fs::path(base) / "dat" / "probe";
    SDL_free(base);
    fs::create_directories(beside);
    std::ofstream(beside / "beside.txt") << "found";
    const fs::path elsewhere = fs::temp_directory_path() / "skyvorden-elsewhere";
    fs::create_directories(elsewhere);
    const fs::path before = fs::current_path();
    fs::current_path(elsewhere);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    ASSERT_EQ(plat::Init(), 0);
    std::vector<uint8_t> out;
    EXPECT_TRUE(plat::ReadGameFile("dat\\probe\\beside.txt", &out));
    EXPECT_EQ(std::string(out.begin(), out.end()), "found");
    plat::End();
    fs::current_path(before);
    fs::remove_all(beside);
    fs::remove_all(elsewhere);
}

TEST(Clock, RunsOnFromAFixedPointAcrossStartsOfThePlatform) {
    // The save file is scrambled with a seed read from the clock at every start, before the
    // platform starts: a clock that counted from the start would give every start the same seed.
    auto start = [] {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");  // ending the platform forgets hints
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        return plat::Init();
    };
    ASSERT_EQ(start(), 0);
    SDL_Delay(30);
    plat::End();
    const uint32_t before = plat::TimeMs();
    ASSERT_EQ(start(), 0);
    const uint32_t after = plat::TimeMs();
    plat::End();
    EXPECT_LT(after - before, 1000u) << before << " then " << after;
    EXPECT_GE(before, 30u);
}

}  // namespace
