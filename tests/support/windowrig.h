// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/mainwindow.h"
#include "tests/support/testsupport.h"

#include <memory>

// What every main-window test starts from: scripted prompts (no real dialog may block a test),
// a session with the virtual codec, not opened, and a main window over it. Torn down in the
// reverse order.
struct WindowRig {
    std::unique_ptr<ScriptedPrompts> prompts;
    std::unique_ptr<VirtualDeviceFixture> fx;
    std::unique_ptr<MainWindow> window;

    void init(bool scriptedPrompts = true)
    {
        if (scriptedPrompts)
            prompts = std::make_unique<ScriptedPrompts>();
        fx = std::make_unique<VirtualDeviceFixture>(false);
        window = std::make_unique<MainWindow>(fx->session());
    }
    void cleanup()
    {
        window.reset();
        fx.reset();
        prompts.reset();
    }
};
