#pragma once
// An icon drawn from an SVG file when a size of it is first painted. The
// file is read by the SVG image reader alone: no other image format and no
// icon engine is looked for, and nothing is read while the window is built.
// Other modes than Normal and Active are made from the Normal picture by the
// style, as for any icon.
#include <QIcon>
#include <QString>

namespace nuvel {

QIcon SvgFileIcon(const QString& path);

}  // namespace nuvel
