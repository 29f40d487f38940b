// The about window's fixed texts. The special characters are written as
// escapes so each one can be read off the source: U+3000 ideographic space,
// U+FF1A full-width colon, U+FF0D full-width hyphen-minus, U+FF34 full-width
// T, U+2192 and U+21BB arrows, U+2507 dashed vertical line. Lines end in a
// lone carriage return.
#include "ui/UntInfo/UntInfo.h"

const QString ProductTitle = QStringLiteral(u"岚禾乒乓球比赛记分工具 Ver 1.0");

const QString HintText = QStringLiteral(
    u"主要操作(点击)\uFF1A\r"
    u"\u3000\u3000局分数\uFF1A+1分\r"
    u"\u3000\u3000两侧\uFF0D\uFF1A-1分\r"
    u"发球权圆圈\uFF1A切换发球权\r"
    u"\u3000\u3000\u3000\u3000\uFF34\uFF1A相应侧暂停计时\r"
    u"\u3000 \u2192/比局1\uFF1A进入下一局\r"
    u"\u3000 \u21BB/比局2\uFF1A重置\r"
    u"\u3000 \u2507/选手1\uFF1A设置\r"
    u"\u3000\u3000 选手2\uFF1A关于");
