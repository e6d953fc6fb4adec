/*
 * Wraps a viewer model (viewer_) in a Qt scroll area. The model holds the lines, caret, selection
 * and scroll positions, while this widget turns Qt input into model calls and paints the rows the
 * model plans. The model reports back through callbacks set in the constructor: OnInvalidate
 * repaints, re-syncs the scroll bars and places the caret, and OnShowStatus is folded into a
 * single queued call. The scroll bars only mirror the model, and settingBars_ keeps their actions
 * from being fed back while SyncScrollBars writes them. A timer keeps a mouse drag going while the
 * pointer is above or below the rows.
 */
#include "filemanager/file_viewer_widget_qt.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "core/cell_plan.h"
#include "core/charset.h"
#include "core/message_table.h"
#include "editor/clipboard_qt.h"
#include "platform/qt/key_edge_qt.h"

namespace nuvel {

namespace {
// Interval of the drag timer while the pointer is outside the rows.
constexpr int kDragInterval = 50;
}  // namespace

TNvcFileViewerWidget::TNvcFileViewerWidget(QWidget* parent)
    : QAbstractScrollArea(parent), blinker_(viewport()), caret_(&blinker_), controller_(this), dragTimer_(this) {
  // The caret was built with the blinker, and here the blinker is linked back to the caret, so
  // each side can reach the other.
  blinker_.Attach(&caret_);
  setFocusPolicy(Qt::StrongFocus);
  // With input methods off, typed keys arrive as plain key events in keyPressEvent.
  setAttribute(Qt::WA_InputMethodEnabled, false);
  viewport()->setCursor(Qt::IBeamCursor);
  viewport()->setMouseTracking(true);
  // PaintRows fills the whole viewport itself, so Qt's own background fill is not needed.
  viewport()->setAutoFillBackground(false);
  setFrameShape(QFrame::StyledPanel);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  resize(200, 150);
  // The margin takes the palette's base colour until SetMarginColor sets another.
  marginColor_ = palette().color(QPalette::Base);
  font_.OnChange = [this] { FontChanged(); };
  // Runs once now so the font and the metrics are in place before the first paint.
  FontChanged();

  viewer_.OnInvalidate = [this] { Changed(); };
  // The arguments are ignored; the queued call reads the caret position when it runs, so several
  // reports in one pass of the event loop give a single OnShowStatus with the latest position.
  viewer_.OnShowStatus = [this](int64_t, int32_t) {
    if (statusPosted_) return;
    statusPosted_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          statusPosted_ = false;
          const TViewerPos p = viewer_.CaretDisplayPos();
          if (OnShowStatus) Guarded([&] { OnShowStatus(p.line, p.col); });
        },
        Qt::QueuedConnection);
  };
  // Qt stacks override cursors, so each busy report must be followed by a not-busy one to restore
  // the cursor.
  viewer_.OnBusy = [](bool busy) {
    if (busy) {
      QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
      QApplication::restoreOverrideCursor();
    }
  };
  // The bytes go to the current clipboard service when there is one, else straight to the
  // clipboard.
  viewer_.OnCopy = [](const std::vector<uint8_t>& bytes) {
    const TClipboardCopy copy = ClipboardCopyOfBytes(bytes);
    if (TClipboardService* service = CurrentClipboardService()) {
      service->Put(copy);
    } else {
      PutOnClipboard(copy);
    }
  };

  // The thumb jumps when it is let go; steps and pages act at once.
  verticalScrollBar()->setTracking(false);
  connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this](int a) { VertAction(a); });
  connect(verticalScrollBar(), &QScrollBar::sliderReleased, this, [this] {
    // The model jumps to where the thumb was let go; the sync after it makes the bar show the
    // position the model settled on.
    Guarded([&] { viewer_.VertThumbTo(verticalScrollBar()->sliderPosition()); });
    SyncScrollBars();
  });
  connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this, [this](int a) { HorzAction(a); });
  connect(horizontalScrollBar(), &QScrollBar::sliderReleased, this, [this] {
    Guarded([&] { viewer_.HorzThumbTo(horizontalScrollBar()->sliderPosition()); });
    SyncScrollBars();
  });
  connect(&dragTimer_, &QTimer::timeout, this, [this] { DragTimerFired(); });
}

// Only these two callbacks call back into this widget; clearing them keeps the model from reaching
// it while its members are destroyed.
TNvcFileViewerWidget::~TNvcFileViewerWidget() {
  viewer_.OnInvalidate = nullptr;
  viewer_.OnShowStatus = nullptr;
}

void TNvcFileViewerWidget::SetMarginColor(const QColor& color) {
  marginColor_ = color;
  viewport()->update();
}

void TNvcFileViewerWidget::FontChanged() {
  viewport()->setFont(font_.Font());
  UpdateMetrics();
}

// Line height is the font height plus 2, at least 12: height 13 gives 15, height 8 gives 12.
// Character width is the average advance over the library sample's letters, using integer
// division, so 140 pixels over 20 letters gives 7. With no sample it is the font's average width,
// and it is never below 1.
void TNvcFileViewerWidget::UpdateMetrics() {
  const QFontMetrics fm(font_.Font());
  const std::string sample = GetLibraryString(30281);
  const QString letters = QString::fromLatin1(sample.data(), static_cast<qsizetype>(sample.size()));
  const int lineHeight = std::max(fm.height() + 2, 12);
  const int charWidth = std::max(letters.isEmpty() ? fm.averageCharWidth()
                                                   : fm.horizontalAdvance(letters) / static_cast<int>(letters.size()),
                                 1);
  caret_.SetCellWidth(charWidth);
  caret_.SetCellHeight(lineHeight);
  // The model gets the current viewport size with the cell size, so this is called again on each
  // resize.
  Guarded([&] { viewer_.SetMetrics(viewport()->width(), viewport()->height(), charWidth, lineHeight); });
}

// The caret is placed last, after the scroll bars reflect the model's new top line and left
// column.
void TNvcFileViewerWidget::Changed() {
  viewport()->update();
  SyncScrollBars();
  PlaceCaret();
}

void TNvcFileViewerWidget::SyncScrollBars() {
  // A counter rather than a flag, so nested syncs stay guarded; while it is above zero VertAction
  // and HorzAction ignore bar actions.
  ++settingBars_;
  Guarded([&] {
    const TViewerScrollBar v = viewer_.VertScrollBar();
    QScrollBar* vs = verticalScrollBar();
    vs->setRange(0, v.Max);
    vs->setPageStep(v.Page);
    vs->setSingleStep(1);
    // A bar whose thumb is held keeps the user's position; it is only corrected once the thumb is
    // let go.
    if (!vs->isSliderDown()) vs->setValue(v.Pos);
    const TViewerScrollBar h = viewer_.HorzScrollBar();
    QScrollBar* hs = horizontalScrollBar();
    hs->setRange(0, h.Max);
    hs->setPageStep(h.Page);
    if (!hs->isSliderDown()) hs->setValue(h.Pos);
  });
  --settingBars_;
}

QRect TNvcFileViewerWidget::CaretRect() const {
  const TCaretRect r = caret_.PaintRect();
  return r.Empty() ? QRect() : QRect(r.X, r.Y, r.Width, r.Height);
}

void TNvcFileViewerWidget::PlaceCaret() {
  Guarded([&] {
    const TViewerPos p = viewer_.CaretDisplayPos();
    const int64_t row = p.line - viewer_.TopLine();
    const int32_t col = p.col - viewer_.LeftCol();
    const bool shown = viewer_.ShowCaret() && viewer_.HasLines() && row >= 0 && row < viewer_.VisibleLines() &&
                       col >= 0 && col <= viewer_.VisibleCols();
    if (shown) {
      caret_.SetCaretPosition(TNvcBaseViewer::kMarginWidth + col * viewer_.CharWidth(),
                              static_cast<int>(row) * viewer_.LineHeight());
    } else {
      caret_.SetCaretPosition(-1, -1);
    }
  });
}

// Each step, page or end action moves the model. The slider is then set to the model's position,
// so the bar never shows a value of its own making.
void TNvcFileViewerWidget::VertAction(int action) {
  if (settingBars_ > 0) return;
  Guarded([&] {
    switch (action) {
      case QAbstractSlider::SliderSingleStepAdd:
        viewer_.VertStep(1);
        break;
      case QAbstractSlider::SliderSingleStepSub:
        viewer_.VertStep(-1);
        break;
      case QAbstractSlider::SliderPageStepAdd:
        viewer_.VertPage(1);
        break;
      case QAbstractSlider::SliderPageStepSub:
        viewer_.VertPage(-1);
        break;
      case QAbstractSlider::SliderToMinimum:
        viewer_.VertThumbTo(0);
        break;
      case QAbstractSlider::SliderToMaximum:
        viewer_.VertThumbTo(viewer_.VertScrollBar().Max);
        break;
      default:
        // Covers SliderMove and NoAction.
        return;  // the thumb is dragged: the jump comes when it is let go
    }
    verticalScrollBar()->setSliderPosition(viewer_.VertScrollBar().Pos);
  });
}

void TNvcFileViewerWidget::HorzAction(int action) {
  if (settingBars_ > 0) return;
  Guarded([&] {
    switch (action) {
      case QAbstractSlider::SliderSingleStepAdd:
        viewer_.ScrollBy(1, 0);
        break;
      case QAbstractSlider::SliderSingleStepSub:
        viewer_.ScrollBy(-1, 0);
        break;
      case QAbstractSlider::SliderPageStepAdd:
        // A horizontal page is ten columns, and the bar's position is the model's left column.
        viewer_.ScrollBy(10, 0);
        break;
      case QAbstractSlider::SliderPageStepSub:
        viewer_.ScrollBy(-10, 0);
        break;
      default:
        return;
    }
    horizontalScrollBar()->setSliderPosition(viewer_.LeftCol());
  });
}

// Qt calls this when a bar's value changes. The usual pixel scroll of the viewport is replaced by
// a plain repaint of what the model shows.
void TNvcFileViewerWidget::scrollContentsBy(int, int) {
  // The model decides what is shown; the scroll bars only report to it.
  viewport()->update();
}

// ---- Painting ----

void TNvcFileViewerWidget::paintEvent(QPaintEvent* e) {
  QPainter painter(viewport());
  Guarded([&] { PaintRows(painter, e->rect()); });
  // The caret is painted after the rows, so it lies on top of the text.
  blinker_.Paint(painter);
}

// Fills the margin and text area, then draws each row the model plans. The loop includes row
// VisibleLines so a partly shown bottom row is drawn. Rows outside the area being repainted are
// skipped, and the loop stops at the first row that does not exist.
void TNvcFileViewerWidget::PaintRows(QPainter& painter, const QRect& area) {
  const QPalette& pal = palette();
  const int margin = TNvcBaseViewer::kMarginWidth;
  painter.fillRect(QRect(0, 0, margin, viewport()->height()), marginColor_);
  painter.fillRect(QRect(margin, 0, viewport()->width() - margin, viewport()->height()), pal.color(QPalette::Base));
  const int lh = viewer_.LineHeight();
  const int cw = viewer_.CharWidth();
  painter.setFont(font_.Font());
  // Baseline offset: text is drawn at the row's top plus the ascent and one pixel.
  const int ascent = QFontMetrics(font_.Font()).ascent() + 1;
  const QColor text = font_.Color();
  const QColor hiText = pal.color(QPalette::HighlightedText);
  const QColor hiBack = pal.color(QPalette::Highlight);
  for (int row = 0; row <= viewer_.VisibleLines(); ++row) {
    const int y = row * lh;
    if (y > area.bottom() || y + lh < area.top()) continue;
    const TViewerRow r = viewer_.PlanRow(row);
    if (!r.Exists) break;
    if (r.Bookmark >= 0) {
      // The bookmark's glyph: its digit in a small box, centred on tall lines.
      const int top = lh >= 14 ? y + (lh - 12) / 2 : y;
      const QRect box(2, top, 12, 12);
      painter.fillRect(box, QColor(0, 128, 128));
      painter.setPen(Qt::white);
      painter.drawText(box, Qt::AlignCenter, QString::number(r.Bookmark));
    }
    // Each row's text is clipped to its own band right of the margin, so glyphs cannot spill into
    // the margin or the next row.
    painter.setClipRect(QRect(margin, y, viewport()->width() - margin, lh));
    // The selection covers columns from SelFrom up to, but not including, SelTo.
    if (r.SelTo > r.SelFrom) painter.fillRect(QRect(margin + r.SelFrom * cw, y, (r.SelTo - r.SelFrom) * cw, lh), hiBack);
    for (size_t i = 0; i < r.Cells.size(); ++i) {
      const auto col = static_cast<int32_t>(i);
      const std::u16string cluster = CellCluster(r.Cells[i], {});
      if (cluster.empty()) continue;
      painter.setPen(col >= r.SelFrom && col < r.SelTo ? hiText : text);
      painter.drawText(QPointF(margin + col * cw, y + ascent),
                       QString::fromUtf16(cluster.data(), static_cast<qsizetype>(cluster.size())));
    }
    // Clipping is turned off so the next row's bookmark box in the margin is not cut.
    painter.setClipping(false);
  }
}

// ---- Events ----

bool TNvcFileViewerWidget::event(QEvent* e) {
  if (e->type() == QEvent::ShortcutOverride) {
    bool claimed = false;
    // When the controller claims the shortcut, the event is not passed on to the base class.
    Guarded([&] { claimed = controller_.ClaimShortcut(static_cast<QKeyEvent*>(e)); });
    if (claimed) return true;
  }
  return QAbstractScrollArea::event(e);
}

void TNvcFileViewerWidget::keyPressEvent(QKeyEvent* e) {
  const platform::KeyStroke key = platform::KeyStrokeOf(*e);
  bool handled = false;
  Guarded([&] {
    TNvcController* controller = controller_.Controller();
    if (controller == nullptr) return;
    const TNvcCommand command = controller->EntryCommands().TranslateKey(key);
    // These two results are counted as handled, so the key is not passed on to the base class.
    if (command == ccWaitSecondKey || command == ccNoSecondKey) {
      handled = true;
    } else if (command != ccNoCommand) {
      handled = viewer_.ExecuteCommand(command);
    }
  });
  if (handled) {
    e->accept();
  } else {
    QAbstractScrollArea::keyPressEvent(e);
  }
}

void TNvcFileViewerWidget::focusInEvent(QFocusEvent* e) {
  QAbstractScrollArea::focusInEvent(e);
  // The caret is made active and shown, then placed at once for the current position.
  caret_.SetCaretActive(true);
  caret_.SetCaretVisible(true);
  PlaceCaret();
}

void TNvcFileViewerWidget::focusOutEvent(QFocusEvent* e) {
  caret_.SetCaretVisible(false);
  QAbstractScrollArea::focusOutEvent(e);
}

void TNvcFileViewerWidget::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  UpdateMetrics();
}

// Only the left button reaches the model; the press point is kept for the drag timer, and Shift
// extends the selection.
void TNvcFileViewerWidget::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) {
    QAbstractScrollArea::mousePressEvent(e);
    return;
  }
  if (!hasFocus()) setFocus(Qt::MouseFocusReason);
  const QPoint p = e->position().toPoint();
  dragPoint_ = p;
  Guarded([&] { viewer_.MouseDown(p.x(), p.y(), (e->modifiers() & Qt::ShiftModifier) != 0); });
}

void TNvcFileViewerWidget::mouseMoveEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  // Without a drag a move only sets the cursor: an arrow over the margin, an I-beam over the text.
  if (!viewer_.Dragging()) {
    viewport()->setCursor(viewer_.OverMargin(p.x()) ? Qt::ArrowCursor : Qt::IBeamCursor);
    return;
  }
  dragPoint_ = p;
  Guarded([&] { viewer_.MouseDrag(p.x(), p.y()); });
  // Outside the rows the timer keeps the drag going, so the view scrolls.
  if (viewer_.OutsideRows(p.y())) {
    if (!dragTimer_.isActive()) dragTimer_.start(kDragInterval);
  } else {
    dragTimer_.stop();
  }
}

// Every kDragInterval milliseconds the last drag point is replayed, so the view keeps scrolling
// while the pointer stays outside. The timer stops once the drag ends or the pointer is back over
// the rows.
void TNvcFileViewerWidget::DragTimerFired() {
  if (!viewer_.Dragging() || !viewer_.OutsideRows(dragPoint_.y())) {
    dragTimer_.stop();
    return;
  }
  Guarded([&] { viewer_.MouseDrag(dragPoint_.x(), dragPoint_.y()); });
}

void TNvcFileViewerWidget::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) {
    dragTimer_.stop();
    // The timer is stopped before MouseUp, so no replayed drag follows the release.
    viewer_.MouseUp();
  }
  QAbstractScrollArea::mouseReleaseEvent(e);
}

void TNvcFileViewerWidget::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  const QPoint p = e->position().toPoint();
  Guarded([&] { viewer_.DoubleClick(p.x(), p.y()); });
}

void TNvcFileViewerWidget::wheelEvent(QWheelEvent* e) {
  // Only the vertical angle delta is passed; the event is accepted so it does not go on to a
  // parent.
  Guarded([&] { viewer_.Wheel(e->angleDelta().y()); });
  e->accept();
}

}  // namespace nuvel
