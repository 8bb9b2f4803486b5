// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/retranslate.h"

#include <QObject>
#include <QPointer>
#include <QSignalBlocker>
#include <QWidget>
#include <algorithm>
#include <utility>
#include <vector>

namespace
{
struct Binding {
    QPointer<QObject> owner;
    std::function<void()> apply;
};

std::vector<Binding>& bindings()
{
    static std::vector<Binding> list;
    return list;
}
} // namespace

void Retranslate::bind(QObject* owner, std::function<void()> apply)
{
    apply();
    later(owner, std::move(apply));
}

void Retranslate::later(QObject* owner, std::function<void()> apply)
{
    auto& list = bindings();
    // Owners that are gone leave their entries behind until the next binding clears them.
    list.erase(std::remove_if(list.begin(), list.end(), [](const Binding& b) { return b.owner.isNull(); }), list.end());
    list.push_back({ owner, std::move(apply) });
}

void Retranslate::languageChanged()
{
    // A binding may bind others (a page built on demand); they already carry the new texts.
    const std::size_t count = bindings().size();
    for (std::size_t i = 0; i < count && i < bindings().size(); ++i) {
        if (!bindings()[i].owner.isNull()) {
            const auto apply = bindings()[i].apply; // the list may grow while it runs
            apply();
        }
    }
}

void Retranslate::form(QWidget* page, std::function<void()> retranslateUi, std::function<void()> reload)
{
    later(page, [page, retranslateUi = std::move(retranslateUi), reload = std::move(reload)] {
        {
            std::vector<QSignalBlocker> blockers;
            blockers.emplace_back(page);
            for (QObject* child : page->findChildren<QObject*>())
                blockers.emplace_back(child);
            retranslateUi();
        }
        reload();
    });
}
