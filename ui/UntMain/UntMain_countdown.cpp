// TEMPORARY placeholder so the board links while the countdown is written.
#include "ui/UntMain/UntMain.h"

void Tfrmmain::Action_pause1Execute(QObject*) {}
void Tfrmmain::T1Click(QObject*) {}
void Tfrmmain::T2Click(QObject*) {}
