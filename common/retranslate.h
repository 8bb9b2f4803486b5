// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QObject;
class QWidget;

// Texts that follow the program's language while it runs. A widget hands over the code that sets
// its texts; that code runs now and again after every change of language, for as long as the
// widget lives. Forms retranslate the same way, through their retranslateUi().
namespace Retranslate
{
// Runs `apply` now and after every languageChanged(), until `owner` is destroyed.
void bind(QObject* owner, std::function<void()> apply);
// Runs `apply` after every languageChanged() only (for a form whose setupUi() already ran).
void later(QObject* owner, std::function<void()> apply);
// A page built from a form: after every languageChanged(), `retranslateUi` runs with the
// signals of the page and all its controls held back (a suffix or an item text set anew is no
// edit), then `reload` repaints what the page derives from its values.
void form(QWidget* page, std::function<void()> retranslateUi, std::function<void()> reload);
// Runs every bound `apply` whose owner is alive, in the order they were bound. Called once the
// new translators are installed.
void languageChanged();
} // namespace Retranslate
