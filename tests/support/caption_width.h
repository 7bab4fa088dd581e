#pragma once
// How wide a label's caption is drawn in the font the label really uses,
// every line of it.
#include <QFontMetrics>
#include <QLabel>

namespace test_support {

inline int CaptionWidth(const QLabel& label) {
  return label.fontMetrics().boundingRect(QRect(), Qt::AlignLeft, label.text()).width();
}

}  // namespace test_support
