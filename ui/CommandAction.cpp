/*
 * Each command action stores its id in a dynamic property. Triggering it sends that id to the
 * framework application, and UpdateCommandActions reads each id back to ask the same application
 * for the action's state. Both steps do nothing while no application exists.
 */
#include "ui/CommandAction.h"

#include "app/framework/FrameworkApp.h"

#include <QMenu>

namespace
{
constexpr const char* kCommandProperty = "quorvaneCommand";
}

QAction* CreateCommandAction(unsigned id, const QString& text, QObject* parent, const QKeySequence& shortcut)
{
    auto* action = new QAction(text, parent);
    // CommandIdOf reads the id back from this property; an action without it gives toUInt() of an
    // invalid value, which is 0.
    action->setProperty(kCommandProperty, id);
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    QObject::connect(action, &QAction::triggered, action, [id] {
        if (CFrameworkApp::Exists())
            CFrameworkApp::App().ExecuteCommand(id);
    });
    return action;
}

unsigned CommandIdOf(const QAction* action)
{
    return action != nullptr ? action->property(kCommandProperty).toUInt() : 0;
}

void UpdateCommandActions(const QList<QAction*>& actions)
{
    if (!CFrameworkApp::Exists())
        return;
    for (QAction* action : actions)
    {
        const unsigned id = CommandIdOf(action);
        if (id == 0)
            continue;
        const CCmdUI state = CFrameworkApp::App().UpdateCommand(id);
        action->setEnabled(state.m_bEnabled);
        // Checkability is only ever switched on: an action once checked stays checkable and is
        // unchecked when the state reports 0.
        if (state.m_nCheck != 0 || action->isCheckable())
        {
            action->setCheckable(true);
            action->setChecked(state.m_nCheck != 0);
        }
        if (state.m_text)
            action->setText(QString::fromStdString(*state.m_text));
    }
}

void UpdateCommandsBeforeShowing(QMenu* menu)
{
    // With the menu as context, the connection ends when the menu is destroyed.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] { UpdateCommandActions(menu->actions()); });
}
