/*
 * Keeps a control's geometry, visibility, enablement and accessible texts in the object, and hands
 * them to the Qt widget once it is attached, so the setters work both before and after Attach.
 * Visibility changes and changes of container ask the window to refresh which widgets show, since
 * Shown depends on the whole chain of containers. Event handlers go through Raise, which runs them
 * inside the cooperative guard and keeps the window alive while they run.
 */
#include "platform/gui/Control.h"

#include "platform/gui/GroupBox.h"
#include "platform/gui/LayoutFont.h"
#include "platform/gui/PagePanel.h"
#include "platform/gui/QtText.h"
#include "platform/gui/Window.h"
#include "platform/threads/Cooperative.h"

#include <QObject>
#include <QWidget>

// Signal connections take context_ as their context object, so they end when the control's QObject
// is destroyed along with it.
Control::Control(Window& window, std::string name)
    : window_(window), name_(std::move(name)), context_(std::make_unique<QObject>()) {}

Control::~Control() = default;

void Control::SetVisible(bool visible) {
    if (visible_ == visible)
        return;
    visible_ = visible;
    window_.RefreshVisibility();
}

void Control::SetEnabled(bool enabled) {
    enabled_ = enabled;
    if (widget_)
        widget_->setEnabled(enabled);
}

void Control::SetGeometry(int left, int top, int width, int height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    if (widget_)
        widget_->setGeometry(left, top, width, height);
}

// With both locks set, a height of 100 grown by 20 becomes 120; locked at the bottom only, a top
// of 50 moves to 70; without the bottom lock, nothing moves.
void Control::FollowWindowHeight(int grown) {
    if (!lockBottom_)
        return;
    if (lockTop_)
        SetGeometry(left_, top_, width_, height_ + grown);
    else
        SetGeometry(left_, top_ + grown, width_, height_);
}

void Control::SetParent(PagePanel& panel, int panelIndex) {
    parent_ = &panel;
    panelIndex_ = panelIndex;
    window_.RefreshVisibility();
}

void Control::SetParent(GroupBox& box) {
    parent_ = &box;
    // A group box has no pages, so the index takes the value meaning outside a page panel.
    panelIndex_ = -1;
    window_.RefreshVisibility();
}

bool Control::Shown() const {
    if (!visible_)
        return false;
    if (!parent_)
        return true;
    // Climbs the container chain; ShowsPage answers true unless a container overrides it, such as
    // a page panel hiding pages that are not current.
    return parent_->Shown() && parent_->ShowsPage(panelIndex_);
}

void Control::SetAccessibleName(const String& name) {
    accessibleName_ = name;
    ApplyAccessibleTexts();
}

void Control::SetAccessibleDescription(const String& description) {
    accessibleDescription_ = description;
    ApplyAccessibleTexts();
}

void Control::ApplyAccessibleTexts() {
    if (!widget_)
        return;
    widget_->setAccessibleName(ToQString(accessibleName_));
    widget_->setAccessibleDescription(ToQString(accessibleDescription_));
}

QWidget* Control::ContentWidget() const {
    return window_.ContentWidget();
}

// Applies the state that the setters stored before the widget existed, and uses the control's name
// as the widget's object name.
void Control::Attach(QWidget* widget) {
    widget_ = widget;
    widget->setObjectName(QString::fromStdString(name_));
    widget->setFont(LayoutFont(kSystemTextSize));
    widget->setGeometry(left_, top_, width_, height_);
    widget->setEnabled(enabled_);
}

void Control::RefreshWindow() {
    window_.RefreshVisibility();
}

void Control::Raise(const std::function<void()>& handler) {
    if (!handler)
        return;
    // A copy, as the handler may replace itself while it runs; the window
    // lives until the handler returns, though it close the window and yield.
    const std::function<void()> running = handler;
    const auto window = window_.weak_from_this().lock();
    coop::Guard(running);
}

bool Control::ShowsPage(int /*panelIndex*/) const {
    return true;
}
