#include "display_dialog.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointingDevice>
#include <QToolTip>
#include <QTransform>
#include <cstdio>
#include <cstring>

#include "board_keys.h"
#include "board_picture.h"
#include "compose.h"
#include "info_dialog.h"
#include "screenshot.h"

namespace lumisim {

namespace {

PictureView view(QImage &picture) {
    return {reinterpret_cast<uint32_t *>(picture.bits()), picture.width(), picture.height(),
            picture.bytesPerLine() / 4};
}

// A part of a picture, for reading only.
PictureView region(const QImage &picture, QRect part) {
    auto *pixels =
        reinterpret_cast<uint32_t *>(const_cast<uchar *>(picture.constScanLine(part.top()))) + part.left();
    return {pixels, part.width(), part.height(), picture.bytesPerLine() / 4};
}

QPushButton *hardKeyButton(const QString &text, QWidget *parent) {
    auto *button = new QPushButton(text, parent);
    button->setObjectName(text);
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

}  // namespace

// Paints what the window shows over the whole dialog, in front of the
// hard-key buttons, which so stay hidden behind it; it takes the mouse
// presses on their places instead. A button held down looks pressed: it
// is darkened in the shown picture, never in the frame buffer.
class BoardView : public QWidget {
    // Window rows painted per call, at most: Qt splits taller areas
    // between helper threads.
    static constexpr int kBandRows = 48;

  public:
    explicit BoardView(CDisplay &display) : QWidget(&display), display_(display) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
        // Moves without a button held tell the pixel pointed at.
        setMouseTracking(true);
    }

  protected:
    void paintEvent(QPaintEvent *event) override {
        QPainter painter(this);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        // In bands of a few rows: Qt paints a taller area with helper
        // threads of its own, whose hand-over ThreadSanitizer cannot see,
        // and the window needs none for a panel's worth of pixels.
        const QRect dirty = event->rect();
        const int zoom = display_.zoom();
        const int bandHeight = kBandRows / zoom * zoom;  // whole picture rows
        const QImage &grid = display_.zoomedPanel();
        const QRect gridAt(display_.panelRect_.topLeft() * zoom, grid.size());
        for (int top = dirty.top() - dirty.top() % bandHeight; top <= dirty.bottom(); top += bandHeight) {
            const QRect band = dirty.intersected(QRect(dirty.left(), top, dirty.width(), bandHeight));
            // The panel with its dot grid, already at the zoom; a refresh
            // repaints only that.
            const QRect gridPart = grid.isNull() ? QRect() : band.intersected(gridAt);
            if (gridPart != band) {
                // Whole picture pixels covering the band, each drawn as a
                // zoom x zoom square (no smoothing is set on the painter).
                const QRect source(QPoint(band.left() / zoom, band.top() / zoom),
                                   QPoint(band.right() / zoom, band.bottom() / zoom));
                painter.drawImage(QRect(source.topLeft() * zoom, source.size() * zoom), display_.picture(),
                                  source);
            }
            if (!gridPart.isEmpty())
                painter.drawImage(gridPart.topLeft(), grid, gridPart.translated(-gridAt.topLeft()));
        }
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        const QRect held = display_.input().heldButton();
        if (held.intersects(dirty)) painter.fillRect(held, QColor(0, 0, 0, 96));
        if (display_.overlay_) display_.overlay_->paint(painter, dirty);
    }
    void mousePressEvent(QMouseEvent *event) override {
        if (event->button() == Qt::LeftButton)
            repaintIf(display_.input().pointerPressed(event->position().toPoint()));
    }
    void mouseMoveEvent(QMouseEvent *event) override {
        const QPoint at = event->position().toPoint();
        repaintIf(display_.input().pointerMoved(at));
        tellPixel(at);
    }
    void mouseReleaseEvent(QMouseEvent *event) override {
        if (event->button() == Qt::LeftButton) repaintIf(display_.input().pointerReleased());
    }
    void leaveEvent(QEvent *) override {
        repaintIf(display_.input().pointerReleased());
        QToolTip::hideText();
    }

  private:
    // Repaints the buttons, and only them, when the held one changed.
    void repaintIf(bool changed) {
        if (changed) update(display_.input().buttonsArea());
    }
    // The pixel under the pointer in a tooltip that stays while the
    // pointer stays on that pixel.
    void tellPixel(QPoint at) {
        const QString text = display_.describePoint(at);
        if (text.isEmpty()) {
            QToolTip::hideText();
            return;
        }
        const int zoom = display_.zoom();
        const QRect pixel(QPoint(at.x() / zoom * zoom, at.y() / zoom * zoom), QSize(zoom, zoom));
        QToolTip::showText(mapToGlobal(at), text, this, pixel);
    }

    CDisplay &display_;
};

CDisplay::CDisplay(CDisplayDriverWin32App &app, const WindowStart &start)
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint),
      app_(app),
      frameBuffer_(start.frameBuffer),
      shown_(start.shown),
      stats_(start.stats),
      params_(app.settings().params),
      viewSettings_(app.settings().view),
      input_(start.keys, start.recorder),
      recorder_(start.recorder),
      power_(hardKeyButton(QStringLiteral("Power"), this)),
      rTaste_(hardKeyButton(QStringLiteral("R-Taste"), this)),
      view_(new BoardView(*this)) {
    setObjectName(QStringLiteral("CDisplay"));
    setWindowTitle(QStringLiteral("Vantrel Simu"));
    // The hard-key buttons' places before the window is up, in pixels.
    power_->setGeometry(10, 169, 75, 22);
    rTaste_->setGeometry(97, 169, 75, 22);
}

CDisplay::~CDisplay() = default;

bool CDisplay::initialise() {
    setWindowIcon(lumisimIcon());
    zoom_ = app_.settings().zoom;
    input_.setKeyMap(keyMapFrom(app_.settings().keys));
    const QString name = boardPictureName(params_.info.xSize, params_.info.ySize);
    const BoardLookup lookup = findBoardPicture(name);
    std::string unreadable;
    const QImage loaded = loadBoardPicture(lookup.path.isEmpty() ? name : lookup.path, &unreadable);
    if (loaded.isNull()) {
        const QString message = QStringLiteral("Bild nicht gefunden (%1)!").arg(name);
        // Also on standard error, with every place looked in and how to
        // draw one: the box alone does not say where the picture should go.
        std::fprintf(
            stderr, "DDrv_Lumisim: %s %s\n", message.toLocal8Bit().constData(),
            (lookup.path.isEmpty()
                 ? QStringLiteral(
                       "Searched: %1; draw one into the current folder with: make_board --panel %2x%3 .")
                       .arg(lookup.searched.join(QStringLiteral(", ")))
                       .arg(params_.info.xSize)
                       .arg(params_.info.ySize)
                 : QString::fromStdString(unreadable))
                .toLocal8Bit()
                .constData());
        if (!app_.headlessScreen()) app_.report(message, this);
        return false;
    }
    // The picture the panel is composed into; it keeps the panel's last
    // content between refreshes.
    picture_ = loaded.convertToFormat(QImage::Format_RGB32);
    if (picture_.isNull()) {
        app_.report(QStringLiteral("Fehler beim Anlegen des Kontexts!"), this);
        return false;
    }
    plain_ = picture_.copy();
    panelRect_ = QRect(params_.xPosDisplay, params_.yPosDisplay, params_.info.xSize, params_.info.ySize)
                     .intersected(picture_.rect());
    maskStale_ = panelHasKeyColour();
    setFixedSize(picture_.size() * zoom_);
    view_->setGeometry(rect());
    view_->raise();
    setMask(zoomedMask());
    if (viewSettings_.grid && zoom_ >= 3 && !panelRect_.isEmpty()) {
        zoomedPanel_ = QImage(panelRect_.size() * zoom_, QImage::Format_RGB32);
        zoomRows(region(picture_, panelRect_), 0, panelRect_.height(), view(zoomedPanel_), zoom_, true);
    }
    loadBoardKeys(lookup.path);
    overlay_ = std::make_unique<RefreshOverlay>(view_, picture_.size(), zoom_, stats_,
                                                app_.settings().bus.clock != 0);
    overlay_->setShown(viewSettings_.showRefresh);
    dump_ = FrameDump::fromEnvironment();
    return true;
}

bool CDisplay::panelHasKeyColour() const {
    for (int y = panelRect_.top(); y <= panelRect_.bottom(); ++y)
        for (int x = panelRect_.left(); x <= panelRect_.right(); ++x)
            if (picture_.pixel(x, y) == kKeyColour) return true;
    return false;
}

void CDisplay::loadBoardKeys(const QString &picturePath) {
    const std::string keysPath = boardKeysPath(picturePath.toStdString());
    if (picturePath.isEmpty() || !QFileInfo::exists(QString::fromStdString(keysPath))) return;
    std::vector<BoardKey> keys;
    std::string error;
    if (!readBoardKeys(keysPath, picture_.width(), picture_.height(), keys, error)) {
        std::fprintf(stderr, "DDrv_Lumisim: %s; the board's keys are Power and R-Taste\n", error.c_str());
        return;
    }
    for (const BoardKey &k : keys) boardKeys_.push_back({QRect(k.x, k.y, k.width, k.height), k.code});
}

void CDisplay::placeButtons() {
    const auto zoomed = [this](QRect r) { return QRect(r.topLeft() * zoom_, r.size() * zoom_); };
    if (!boardKeys_.isEmpty()) {
        QList<HardKeyInput::Button> buttons;
        for (const HardKeyInput::Button &key : boardKeys_) {
            buttons.push_back({zoomed(key.rect), key.code});
            if (key.code == VR_KEY_POWER) power_->setGeometry(zoomed(key.rect));
            if (key.code == VR_KEY_R_TASTE) rTaste_->setGeometry(zoomed(key.rect));
        }
        input_.setButtons(std::move(buttons));
        return;
    }
    // The window's outer size at 1:1.
    const QRect outer = frameGeometry();
    const int w = outer.width() / zoom_, h = outer.height() / zoom_;
    power_->setGeometry(zoomed(QRect(QPoint(10, h - 68), QPoint(w / 2 - 5, h - 43)).adjusted(0, 0, -1, -1)));
    rTaste_->setGeometry(
        zoomed(QRect(QPoint(w / 2 + 5, h - 68), QPoint(w - 20, h - 43)).adjusted(0, 0, -1, -1)));
    input_.setButtons(power_->geometry(), rTaste_->geometry());
}

void CDisplay::present(const RefreshStep &step) {
    if (picture_.isNull() || !frameBuffer_ || !shown_) return;
    const PanelArea rows{step.shown.x0, step.rowsFrom, step.shown.x1, step.rowsTo};
    shown_->take(frameBuffer_, rows);
    if (maskStale_ && step.last) {
        // The panel now covers see-through pixels the plain picture had.
        showArea(rows);
        maskStale_ = panelHasKeyColour();
        setMask(zoomedMask());
    } else {
        showArea(rows);
    }
    if (!step.last) return;
    if (overlay_->shown() && !step.shown.empty())
        overlay_->outline(QRect(panelOrigin() + QPoint(step.shown.x0, step.shown.y0),
                                QSize(step.shown.width(), step.shown.height())),
                          standOutColour(shown_->picture(), step.shown));
    if (!dump_) return;
    const FrameInfo info{step.ms, step.kind, step.asked};
    if (dump_->raw()) {
        QImage raw = plain_.copy();
        composePanel(view(raw), {frameBuffer_, params_.info.xSize, params_.info.ySize, params_.xPosDisplay,
                                 params_.yPosDisplay});
        dump_->write(reinterpret_cast<const uint32_t *>(raw.constBits()), raw.width(), raw.height(),
                     raw.bytesPerLine() / 4, info);
    } else {
        dump_->write(reinterpret_cast<const uint32_t *>(picture_.constBits()), picture_.width(),
                     picture_.height(), picture_.bytesPerLine() / 4, info);
    }
}

void CDisplay::showArea(const PanelArea &area) {
    const QPoint origin = panelOrigin();
    const QRect part =
        QRect(origin + QPoint(area.x0, area.y0), QSize(area.width(), area.height())).intersected(panelRect_);
    if (part.isEmpty()) return;
    const int panelWidth = shown_->width();
    for (int y = part.top(); y <= part.bottom(); ++y) {
        const uint32_t *in =
            shown_->pixels() + size_t(y - origin.y()) * size_t(panelWidth) + size_t(part.left() - origin.x());
        auto *out = reinterpret_cast<uint32_t *>(picture_.scanLine(y)) + part.left();
        std::memcpy(out, in, size_t(part.width()) * sizeof(uint32_t));
    }
    if (!zoomedPanel_.isNull())
        zoomRows(region(picture_, panelRect_), part.top() - panelRect_.top(),
                 part.bottom() + 1 - panelRect_.top(), view(zoomedPanel_), zoom_, true);
    view_->repaint(QRect(part.topLeft() * zoom_, part.size() * zoom_));
}

QRegion CDisplay::zoomedMask() const {
    // Scaled as a region, not as a picture: exact for whole factors, and
    // no large image work.
    const QRegion mask(shapeMask(picture_));
    return zoom_ == 1 ? mask : QTransform::fromScale(zoom_, zoom_).map(mask);
}

QImage CDisplay::boardAsShown() const {
    QImage out(picture_.size() * zoom_, QImage::Format_ARGB32);
    zoomRows(region(picture_, picture_.rect()), 0, picture_.height(), view(out), zoom_, false);
    if (!zoomedPanel_.isNull())
        for (int y = 0; y < zoomedPanel_.height(); ++y)
            std::memcpy(out.scanLine(panelRect_.top() * zoom_ + y) + size_t(panelRect_.left() * zoom_) * 4,
                        zoomedPanel_.constScanLine(y), size_t(zoomedPanel_.width()) * 4);
    // See-through where the window is.
    for (int y = 0; y < out.height(); ++y) {
        auto *row = reinterpret_cast<uint32_t *>(out.scanLine(y));
        const auto *source = reinterpret_cast<const uint32_t *>(picture_.constScanLine(y / zoom_));
        for (int x = 0; x < out.width(); ++x)
            if (source[x / zoom_] == kKeyColour) row[x] = 0;
    }
    return out;
}

QImage CDisplay::panelAsShown() const {
    QImage out(shown_->width(), shown_->height(), QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto *row = reinterpret_cast<uint32_t *>(out.scanLine(y));
        const uint32_t *in = shown_->pixels() + size_t(y) * size_t(shown_->width());
        for (int x = 0; x < out.width(); ++x) row[x] = 0xFF000000u | in[x];
    }
    return out;
}

QString CDisplay::describePoint(QPoint at) const {
    if (at.x() < 0 || at.y() < 0 || !shown_) return {};
    const QPoint picturePoint(at.x() / zoom_, at.y() / zoom_);
    if (!panelRect_.contains(picturePoint)) return {};
    const QPoint panel = picturePoint - panelOrigin();
    const uint32_t word = shown_->word(panel.x(), panel.y());
    QString text = QStringLiteral("x %1, y %2: 0x%3 (R %4, G %5, B %6)")
                       .arg(panel.x())
                       .arg(panel.y())
                       .arg(word, 8, 16, QLatin1Char('0'))
                       .arg((word >> 8) & 0xFF)
                       .arg((word >> 16) & 0xFF)
                       .arg(word >> 24);
    if (viewSettings_.look != LookKind::Exact) {
        const uint32_t pixel = picture_.pixel(picturePoint);
        text += QStringLiteral(", shown #%1")
                    .arg(QString::number(pixel & 0xFFFFFF, 16).rightJustified(6, u'0').toUpper());
    }
    return text;
}

void CDisplay::saveScreenshot() const {
    writeScreenshot(panelAsShown(), boardAsShown(), QDir::currentPath());
}

void CDisplay::toggleRefreshView() { overlay_->setShown(!overlay_->shown()); }

QString CDisplay::lookLine() const {
    const VR_DisplayInfo &info = params_.info;
    QString look = QString::fromLatin1(lookName(viewSettings_.look));
    const auto bits = [](uint8_t b) { return b == 0 || b > 8 ? 8 : int(b); };
    if (viewSettings_.look == LookKind::Panel)
        look += QStringLiteral(" %1/%2/%3 Bit")
                    .arg(bits(info.crRed))
                    .arg(bits(info.crGreen))
                    .arg(bits(info.crBlue));
    if (viewSettings_.look == LookKind::Grey) look += QStringLiteral(" %1 Bit").arg(greyBits(info));
    if ((viewSettings_.look == LookKind::Grey || viewSettings_.look == LookKind::Mono) &&
        viewSettings_.tint != 0xFFFFFF)
        look += QStringLiteral(" #%1").arg(viewSettings_.tint, 6, 16, QLatin1Char('0')).toUpper();
    return QStringLiteral("Darstellung: %1, %2 x %3").arg(look).arg(info.xSize).arg(info.ySize);
}

void CDisplay::prepareMenuAndDialog() {
    // The input devices are registered on first use, by the first click or
    // key press.
    QPointingDevice::primaryPointingDevice();
    QInputDevice::primaryKeyboard();
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    QMenu menu(this);
    menu.addAction(QStringLiteral("Info ...."));
    menu.ensurePolished();
    scratch = QImage(menu.sizeHint(), QImage::Format_ARGB32_Premultiplied);
    menu.render(&scratch);
    CLumisimInfoDlg dialog;
    scratch = QImage(dialog.size(), QImage::Format_ARGB32_Premultiplied);
    dialog.render(&scratch);
}

void CDisplay::contextMenuEvent(QContextMenuEvent *event) {
    QMenu menu(this);
    QAction *info = menu.addAction(QStringLiteral("Info ...."));
    addViewerEntries(menu);
    QAction *mark = nullptr;
    if (recorder_) {
        mark = menu.addAction(QStringLiteral("Bildschirm als Prüfung aufnehmen"));
        mark->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    }
    QAction *chosen = menu.exec(event->globalPos());
    if (chosen == info) showInfo();
    if (chosen && chosen == mark) markScreen();
}

void CDisplay::markScreen() {
    if (!recorder_) return;
    const std::string name = recorder_->markScreen();
    if (!name.empty()) std::fprintf(stderr, "DDrv_Lumisim: recorded \"expect %s\"\n", name.c_str());
}

void CDisplay::addViewerEntries(QMenu &menu) {
    menu.addSeparator();
    QAction *shot = menu.addAction(QStringLiteral("Bildschirmfoto speichern\tStrg+S"));
    connect(shot, &QAction::triggered, this, [this] { saveScreenshot(); });
    QAction *refreshes = menu.addAction(QStringLiteral("Auffrischungen zeigen\tF2"));
    refreshes->setCheckable(true);
    refreshes->setChecked(overlay_->shown());
    connect(refreshes, &QAction::triggered, this, [this] { toggleRefreshView(); });
}

void CDisplay::showInfo() {
    CLumisimInfoDlg dialog(lookLine());
    dialog.exec();
}

bool CDisplay::viewerShortcut(const QKeyEvent &event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (event.key() == Qt::Key_S && modifiers == Qt::ControlModifier) {
        if (!event.isAutoRepeat()) saveScreenshot();
        return true;
    }
    // A [Keys] entry for F2 makes it a hard key instead.
    if (event.key() == Qt::Key_F2 && modifiers == Qt::NoModifier && !input_.isMapped(Qt::Key_F2)) {
        if (!event.isAutoRepeat()) toggleRefreshView();
        return true;
    }
    return false;
}

void CDisplay::keyPressEvent(QKeyEvent *event) {
    if (recorder_ && event->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_E)) {
        if (!event->isAutoRepeat()) markScreen();
        return;
    }
    if (viewerShortcut(*event)) return;
    if (!input_.keyPressed(*event)) QDialog::keyPressEvent(event);
}

void CDisplay::keyReleaseEvent(QKeyEvent *event) {
    if (!input_.keyReleased(*event)) QDialog::keyReleaseEvent(event);
}

void CDisplay::closeEvent(QCloseEvent *event) {
    releaseAll();
    QDialog::closeEvent(event);
}

void CDisplay::hideEvent(QHideEvent *event) {
    releaseAll();
    QDialog::hideEvent(event);
}

bool CDisplay::event(QEvent *event) {
    // Keys released while another window has the focus never reach us.
    if (event->type() == QEvent::WindowDeactivate || event->type() == QEvent::FocusOut) releaseAll();
    return QDialog::event(event);
}

void CDisplay::releaseAll() {
    if (input_.releaseAll()) view_->update(input_.buttonsArea());
}

}  // namespace lumisim
