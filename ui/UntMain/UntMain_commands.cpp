// TEMPORARY placeholder so the board links while the commands are written.
#include <QAction>

#include "ui/UntMain/UntMain.h"

void Tfrmmain::buildCommands() {}
void Tfrmmain::Action_SwapExecute(QObject*) {}
void Tfrmmain::SwapEnds() {}
void Tfrmmain::SwapCells(int, int) {}
void Tfrmmain::Action_setExecute(QObject*) {}
void Tfrmmain::Action_aboutExecute(QObject*) {}
void Tfrmmain::Action_quitExecute(QObject*) {}
void Tfrmmain::Action_resetExecute(QObject*) {}
int actionTag(const QObject* command)
{
    return command ? command->property("tag").toInt() : 0;
}
void setActionTag(QAction* command, int tag)
{
    command->setProperty("tag", tag);
}
