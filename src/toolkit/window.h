#pragma once

#include "toolkit/controls.h"
#include "toolkit/end_guard.h"
#include "toolkit/surface.h"
#include "toolkit/window_input.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vodogled {

/// Told of what the window does, for the scripted runner's log and for the
/// real window's child widgets.
class WindowListener {
public:
    virtual ~WindowListener() = default;
    virtual void controlChanged(Control& /*control*/, ControlChange /*change*/) {}
    virtual void labelPainted(const Label& /*label*/) {}
    virtual void hiddenClick(const Control& /*control*/) {}
    /// The keyboard focus moved: to a button, an up-down or a memo, or to
    /// none.
    virtual void focusChanged(const Control* /*focus*/) {}
    /// A navigation key on the focused memo: the face scrolls its text by a
    /// line or a page.
    virtual void memoScrolled(const Memo& /*memo*/, NavigationKey /*key*/) {}
    /// Whether the listener is told the picture's words after every action
    /// that changed them. A listener that is not asks for them when it needs
    /// them, and they are only made then: most actions change them, and a
    /// face that shows none of them is spared making them each time.
    [[nodiscard]] virtual bool wantsPictureWords() const noexcept { return false; }
    /// The picture's words changed with the action just handled: once an
    /// action, never in the middle of one; only where wantsPictureWords().
    virtual void pictureDescribed(const std::string& /*description*/) {}
    /// Whether the listener is told, after every action that has something
    /// spoken, the words a screen reader is to speak. A listener that is not
    /// asks for them (announcement()) when it needs them.
    [[nodiscard]] virtual bool wantsAnnouncements() const noexcept { return false; }
    /// What the action just handled has a screen reader speak: once an
    /// action, only where it has something spoken and wantsAnnouncements().
    /// The same words may come again (a second press that draws nothing).
    virtual void announced(const std::string& /*words*/) {}
    /// A failure escaped a handler; the window goes on with the next event.
    virtual void handlerFailed(const std::string& /*what*/) {}
    /// A handler's guard contained a failure that is not the solver's
    /// arithmetic one: a programming error that the user is never told of.
    virtual void failureContained(const std::string& /*what*/) {}
    /// The program cannot show its picture again as it was (in another
    /// language, its oldest part kept only as pixels) and offers to start
    /// it afresh: a face asks the user, and on yes calls
    /// Window::startAfresh().
    virtual void afreshOffered() {}
    /// The program was to end (its "Konec") but the window's end guard
    /// holds it: a face asks the user, and calls Window::terminate() again
    /// once nothing would be lost (kept or dropped), else it goes on.
    virtual void endOffered() {}
    virtual void terminated() {}
};

/// The main window as the program sees it, without any widget toolkit: it
/// holds the controls, turns clicks, arrows and keys into handler calls, and
/// after each handler paints the labels that the handler showed or
/// re-captioned.
class Window : private ControlObserver {
public:
    explicit Window(Surface& surface);
    ~Window() override = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void setListener(WindowListener* listener) noexcept { listener_ = listener; }
    /// Told of every input taken (window_input.h), whichever face brings it;
    /// one at a time, none by default.
    void setInputWatcher(InputWatcher* watcher) noexcept { inputWatcher_ = watcher; }
    /// Asked before the program ends (terminate); none by default, and the
    /// program ends as told.
    void setEndGuard(EndGuard* guard) noexcept { endGuard_ = guard; }
    /// Whether ending now would lose what the end guard keeps: a face asks
    /// before it closes the window.
    [[nodiscard]] bool endWouldLose() const
    {
        return endGuard_ != nullptr && endGuard_->wouldLose();
    }

    /// Runs the creation handler, then paints the labels visible after it.
    void create();

    void clickButton(Button& button);
    void clickArrow(UpDown& upDown, Arrow arrow);
    /// A key press that yields a character; the window sees it before any
    /// control (key preview). The character then goes on to the focused
    /// control: a space clicks a focused button that is still visible, a
    /// memo (read-only) takes nothing.
    void keyPress(char32_t character);
    /// The two halves of a key press: the window's own handler, then the
    /// button that the character clicks as it goes on to the focused control
    /// (a space on a focused button that is still visible), if any.
    void keyPreview(char32_t character);
    [[nodiscard]] Button* buttonTakingKey(char32_t character) const noexcept;

    /// Tab (forward) and Shift+Tab: the focus moves to the next or previous
    /// visible control in the tab order, wrapping; from no focus to the
    /// first or the last. They are not character keys.
    void tab(bool forward);

    /// An arrow or page key, which yields no character and so passes the
    /// window's key handler by. On a focused up-down Up and Right click its
    /// up arrow, Down and Left its down arrow, exactly as the mouse does;
    /// on a focused memo every one of them scrolls it; elsewhere nothing.
    void navigationKey(NavigationKey key);

    /// The control that has the keyboard focus, none at start. Only a
    /// visible control of the tab order has it: a click gives it to its
    /// button (an up-down's arrows take none), Tab moves it, and hiding the
    /// focused control leaves no control with it.
    [[nodiscard]] const Control* focus() const noexcept { return focus_; }

    /// The picture in words, as after the last action: made now where an
    /// action since it was last made may have changed it.
    [[nodiscard]] const std::string& pictureDescription() const noexcept;
    /// How many times the picture's words have changed, brought up to date
    /// first: a face copies them only when this moved.
    [[nodiscard]] std::uint64_t descriptionGeneration() const noexcept;

    /// The words that the last action which had something spoken has a
    /// screen reader speak, made now where they were not yet.
    [[nodiscard]] const std::string& announcement() const;
    /// How many actions have had something spoken: a face speaks the words
    /// again whenever this moved, even where they are the same.
    [[nodiscard]] std::uint64_t announcementGeneration() const noexcept
    {
        return announcementGeneration_;
    }
    /// An action that has the picture's words spoken whole, as a face's key
    /// or menu item asks for them; it changes nothing else.
    void announcePicture();
    /// An action that has these words spoken, as a lesson's note when its
    /// step comes; it changes nothing else.
    void announceText(std::string words);

    /// How many clicks, arrow clicks and keys have reached a handler so far
    /// (the creation too, and what the program counts with them): what moves
    /// it may have changed the program, while a click on a hidden control,
    /// Tab, a change of language or words asked for leave it.
    [[nodiscard]] std::uint64_t eventsHandled() const noexcept { return eventsHandled_; }

    /// The window as it was made, in place, so that what follows draws
    /// exactly what it draws after a start: a blank picture with no label
    /// painted, no focus, the controls' records as `asDesigned` sets them
    /// (and whatever else of the program's it resets), then the creation as
    /// at the start. Not within an action, and nothing once the program has
    /// ended.
    void startAgain(const std::function<void()>& asDesigned);

    /// Runs work that no control's event brings, as a face's menu does, in
    /// the way of a handler: the labels it changed are painted after it.
    void runHandler(const std::function<void()>& work);

    /// The user's yes to what afreshOffered() offered: the program starts
    /// its picture afresh, as a handler.
    void startAfresh();

    /// Ends the event loop once the current event has been handled; where
    /// that would lose what the end guard keeps, it is held instead and the
    /// listener offered the end (endOffered).
    void terminate();
    [[nodiscard]] bool terminated() const noexcept { return terminated_; }

    [[nodiscard]] const std::vector<Label*>& labels() const noexcept { return labels_; }
    [[nodiscard]] const std::vector<Button*>& buttons() const noexcept { return buttons_; }
    [[nodiscard]] const std::vector<UpDown*>& upDowns() const noexcept { return upDowns_; }
    [[nodiscard]] const std::vector<Memo*>& memos() const noexcept { return memos_; }
    /// Buttons beside the design's controls: shown and clicked like the
    /// others, reported to the listener, but in no list above, in no tab
    /// order, and taking no focus.
    [[nodiscard]] const std::vector<Button*>& extraButtons() const noexcept { return extras_; }
    [[nodiscard]] bool isExtra(const Control& control) const noexcept;

    [[nodiscard]] Surface& surface() noexcept { return surface_; }

protected:
    /// Counts a change of the program that no click, arrow or key brought
    /// among the events handled (eventsHandled).
    void countHandled() noexcept { ++eventsHandled_; }

    /// Registers a control; labels are kept in the order adopted, which is
    /// the order they are painted in.
    void adopt(Control& control);
    void adoptExtra(Button& button);
    /// The order of Tab, of adopted buttons, up-downs and memos.
    void setTabOrder(std::vector<Control*> order);

    /// For a handler's guard that has caught a failure other than the
    /// arithmetic one.
    void failureContained(const std::exception_ptr& failure) noexcept;

    virtual void onCreate() = 0;
    virtual void onKeyPress(char32_t character) = 0;
    /// The picture in words, asked once after each action.
    [[nodiscard]] virtual std::string describePicture() const { return {}; }

    /// What a handler just run answered, for what the program tells a
    /// screen reader of it.
    enum class Handled { Creation, Click, Arrow, Key };
    /// An action from outside begins: nothing of it is handled yet.
    virtual void actionStarting() {}
    /// An action from outside has been handled whole, and its words are not
    /// made yet: what the program draws of the action as a whole (its
    /// overlay) is drawn here.
    virtual void actionEnding() {}
    /// A handler has run for the control clicked or arrowed (none for the
    /// creation and a key), and returned or failed.
    virtual void handled(Handled /*what*/, const Control* /*control*/) {}
    /// At an action's end: whether the program has something spoken of it.
    /// The program keeps what it needs to make the words until the next
    /// action that has something spoken ends.
    [[nodiscard]] virtual bool takeAnnouncement() { return false; }
    /// The words of the last action for which takeAnnouncement() was true.
    [[nodiscard]] virtual std::string announce() const { return {}; }

    /// A label was painted onto the picture, or taken off it: for a program
    /// that keeps what it drew.
    virtual void labelPaintedOnPicture(const Label& /*label*/) {}
    virtual void labelTakenOff(const Label& /*label*/) {}
    /// A handler has run and the labels it changed are painted: what it
    /// left to be drawn over them runs now.
    virtual void labelsPainted() {}
    /// What startAfresh() does: nothing where the program offers nothing.
    virtual void onStartAfresh() {}
    /// Tells the listener of the offer (afreshOffered).
    void offerAfresh();

private:
    struct LabelPaint {
        Label* label;
        bool painted = false;
        std::string captionBefore;
    };

    /// Held over one action from the outside (a click, a key, Tab): when the
    /// outermost ends, the picture's words are asked for and told if new.
    class ActionScope {
    public:
        /// `input` is told to the input watcher, if any.
        explicit ActionScope(Window& window, const WindowInput* input = nullptr) noexcept;
        ~ActionScope();
        ActionScope(const ActionScope&) = delete;
        ActionScope& operator=(const ActionScope&) = delete;

    private:
        Window& window_;
    };

    void controlChanged(Control& control, ControlChange change) override;
    void describeAfterAction() noexcept;
    void announceAfterAction() noexcept;
    template <typename Handler>
    void dispatch(Handler&& handler, Handled what, const Control* control);
    /// Makes the words again; true where they differ from the last.
    bool redescribe() const noexcept;
    LabelPaint& paintState(const Control& label);
    template <typename Handler> void dispatch(Handler&& handler);
    void paintChangedLabels();
    void fitLabel(Label& label);
    void setFocus(Control* control);
    /// A button of the window's own takes the focus with its click; an
    /// extra button, or a stand-in of a forced click, takes none.
    [[nodiscard]] bool takesFocusOnClick(const Button& button) const;

    Surface& surface_;
    WindowListener* listener_ = nullptr;
    InputWatcher* inputWatcher_ = nullptr;
    EndGuard* endGuard_ = nullptr;
    bool terminated_ = false;
    std::vector<Label*> labels_;
    std::vector<Button*> buttons_;
    std::vector<UpDown*> upDowns_;
    std::vector<Memo*> memos_;
    std::vector<Button*> extras_;
    std::vector<LabelPaint> labelPaint_;
    std::vector<Control*> tabOrder_;
    Control* focus_ = nullptr;
    int actionDepth_ = 0;
    // Made when asked, after an action that may have changed them.
    mutable std::string description_;
    mutable bool descriptionStale_ = false;
    mutable std::uint64_t descriptionGeneration_ = 0;
    // What the last action that had something spoken has spoken: made when
    // asked, from the program's own (announce()) or the picture's words.
    mutable std::string announcement_;
    mutable bool announcementStale_ = false;
    std::uint64_t announcementGeneration_ = 0;
    bool pictureAsked_ = false;
    bool announcingPicture_ = false;
    // Words asked to be spoken by announceText, until they are.
    std::optional<std::string> textAsked_;
    bool announcingText_ = false;
    std::string text_;
    std::uint64_t eventsHandled_ = 0;
};

} // namespace vodogled
