#pragma once

#include <QAction>
#include <QKeySequence>
#include <QList>
#include <QString>

class QMenu;

// Menu and tool-bar actions that stand for a command id: triggering one runs the command through
// the application's route (active view, document, frame, application), and before a menu shows,
// the route decides whether each action is enabled, checked, and what it reads.
QAction* CreateCommandAction(unsigned id, const QString& text, QObject* parent,
                             const QKeySequence& shortcut = QKeySequence());
// 0 for an action that is no command action.
unsigned CommandIdOf(const QAction* action);
// Asks the route for the state of each command action.
void UpdateCommandActions(const QList<QAction*>& actions);
// Keeps a menu's command actions up to date each time it is about to show.
void UpdateCommandsBeforeShowing(QMenu* menu);
