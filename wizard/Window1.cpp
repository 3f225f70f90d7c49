/*
 * Builds the four-step wizard window and fills it in. Layout sets a fixed window, CreateControls
 * makes every control and then orders the tabs, and Event_Open runs InitApp to set the captions,
 * hide or dim the controls that are not yet needed, and choose the starting page. Controls
 * parented to a page of PagePanel1, or to a group box on that page, belong to one step only. The
 * step labels, separators, Next, Back and the instruction line have no page and stay on every
 * step. Menu items are looked up by name in the current menu bar on each call, and SetStatus
 * highlights the label of the current step.
 */
#include "wizard/Window1.h"

#include <initializer_list>

#include "platform/Nil.h"
#include "platform/files/GetFolderItem.h"
#include "platform/gui/MenuBar.h"
#include "transfer/CopyingMachine.h"

namespace {

// Point sizes for the helpers below: plain, multi-line and centred text use 12, and headings use
// 14 in bold.
constexpr double kSystemTextSize = 12;
constexpr double kHeadingTextSize = 14;

// Lines joined by one line ending each, none after the last.
String JoinLines(std::initializer_list<String> lines) {
    String text;
    bool first = true;
    for (const String& line : lines) {
        // The first flag keeps a line ending from going before the first line. For example, {"STEP
        // 1", "はじめに"} gives "STEP 1", one EndOfLine, then "はじめに", and an empty list gives an empty
        // String.
        if (!first)
            text = text + EndOfLine();
        text = text + line;
        first = false;
    }
    return text;
}

void Plain(StaticText& text) {
    text.SetTextSize(kSystemTextSize);
}

void Heading(StaticText& text) {
    text.SetTextSize(kHeadingTextSize);
    text.SetBold(true);
}

void MultiLine(StaticText& text) {
    // The plain size is set first, so multi-line text, centred lines and step labels all share the
    // 12-point size.
    Plain(text);
    text.SetMultiline(true);
}

void CentredLine(StaticText& text) {
    Plain(text);
    text.SetTextAlign(StaticText::Alignment::Center);
}

void StepLabel(StaticText& text) {
    // Step labels are multi-line and centred, so the "STEP n" line and the step name stack one
    // above the other inside each 150-wide cell.
    MultiLine(text);
    text.SetTextAlign(StaticText::Alignment::Center);
}

} // namespace

// The menu bar is the application's, which the window shows as its own.
void Window1::Layout() {
    // The content is 600 by 480 and the window can neither resize nor maximize, so the fixed
    // coordinates given to every control below stay valid.
    SetContentSize(600, 480);
    SetFrame(kDocumentFrame);
    SetCloseBox(true);
    SetMinimizeBox(true);
    SetMaximizeBox(false);
    SetResizable(false);
    SetVisible(true);
    SetMenuBarVisible(true);
    // The item list beside it refuses its own close box while the wizard lives.
    SetQuitOnClose(true);
}

void Window1::CreateControls() {
    // Tab order is set only after every control exists, from where the controls sit rather than
    // from the order they were made in.
    _CreateControls0();
    OrderTabsByPlace();
}

void Window1::_CreateControls0() {
    // There is one page per step, and page 0 (STEP 1) shows first. InitApp may move the panel to
    // page 3.
    PagePanel1 = Add<PagePanel>("PagePanel1", 0, 60, 600, 350);
    PagePanel1->SetPageCount(4);
    PagePanel1->SetValue(0);
    PagePanel1->OnChange = [this] { PagePanel1_Change(); };

    StaticText5 = Add<StaticText>("StaticText5", 50, 70, 510, 20);
    // SetParent with a page index puts the control on that page of the panel alone.
    StaticText5->SetParent(*PagePanel1, 0);
    Heading(*StaticText5);

    StaticText8 = Add<StaticText>("StaticText8", 70, 130, 400, 50);
    StaticText8->SetParent(*PagePanel1, 0);
    MultiLine(*StaticText8);

    StaticText11 = Add<StaticText>("StaticText11", 50, 70, 436, 20);
    StaticText11->SetParent(*PagePanel1, 1);
    Heading(*StaticText11);

    StaticText12 = Add<StaticText>("StaticText12", 50, 70, 354, 20);
    StaticText12->SetParent(*PagePanel1, 2);
    Heading(*StaticText12);

    StaticText14 = Add<StaticText>("StaticText14", 50, 70, 362, 20);
    StaticText14->SetParent(*PagePanel1, 3);
    Heading(*StaticText14);

    StaticText17 = Add<StaticText>("StaticText17", 60, 100, 480, 91);
    StaticText17->SetParent(*PagePanel1, 1);
    MultiLine(*StaticText17);

    StaticText20 = Add<StaticText>("StaticText20", 60, 100, 480, 90);
    StaticText20->SetParent(*PagePanel1, 2);
    MultiLine(*StaticText20);

    // An x of 260 with a width of 80 centres the button in the 600-wide window, since 260 + 40 =
    // 300. The Copy, Paste, Quit and stop buttons all use this x.
    PushButton5 = Add<PushButton>("PushButton5", 260, 260, 80, 20);
    PushButton5->SetParent(*PagePanel1, 2);
    PushButton5->OnAction = [this] { PushButton5_Action(); };

    PushButton6 = Add<PushButton>("PushButton6", 260, 190, 80, 20);
    PushButton6->SetParent(*PagePanel1, 3);
    PushButton6->OnAction = [this] { PushButton6_Action(); };

    GroupBox1 = Add<GroupBox>("GroupBox1", 80, 290, 440, 100);
    GroupBox1->SetParent(*PagePanel1, 0);

    // This text is parented to the group box, not to a page. Its coordinates stay window
    // coordinates: 100,306 falls inside the box's 80–520 by 290–390.
    StaticText24 = Add<StaticText>("StaticText24", 100, 306, 400, 34);
    StaticText24->SetParent(*GroupBox1);
    MultiLine(*StaticText24);

    // Quit sits inside GroupBox1's area on STEP 1 but is parented to the page, not to the box.
    PushButton1 = Add<PushButton>("PushButton1", 260, 350, 80, 20);
    PushButton1->SetParent(*PagePanel1, 0);
    PushButton1->OnAction = [this] { PushButton1_Action(); };

    GroupBox2 = Add<GroupBox>("GroupBox2", 80, 220, 440, 180);
    GroupBox2->SetParent(*PagePanel1, 1);

    PushButton3 = Add<PushButton>("PushButton3", 150, 360, 120, 20);
    PushButton3->SetParent(*GroupBox2);
    PushButton3->OnAction = [this] { PushButton3_Action(); };

    PushButton4 = Add<PushButton>("PushButton4", 310, 360, 120, 20);
    PushButton4->SetParent(*GroupBox2);
    PushButton4->OnAction = [this] { PushButton4_Action(); };

    StaticText18 = Add<StaticText>("StaticText18", 100, 265, 400, 85);
    StaticText18->SetParent(*PagePanel1, 1);
    MultiLine(*StaticText18);

    StaticText16 = Add<StaticText>("StaticText16", 90, 240, 110, 20);
    StaticText16->SetParent(*PagePanel1, 1);
    Plain(*StaticText16);
    StaticText16->SetBold(true);

    // The progress bars and status lines say nothing of what they follow
    // but to the eye: screen readers are given their names.
    ProgressBar1 = Add<ProgressBar>("ProgressBar1", 200, 220, 200, 20);
    ProgressBar1->SetParent(*PagePanel1, 2);
    ProgressBar1->SetMaximum(100);
    ProgressBar1->SetValue(0);
    ProgressBar1->SetAccessibleName("コピーの進行状況");

    ProgressBar2 = Add<ProgressBar>("ProgressBar2", 200, 150, 200, 20);
    ProgressBar2->SetParent(*PagePanel1, 3);
    ProgressBar2->SetMaximum(100);
    ProgressBar2->SetValue(0);
    ProgressBar2->SetAccessibleName("ペーストの進行状況");

    StaticText21 = Add<StaticText>("StaticText21", 50, 200, 500, 20);
    StaticText21->SetParent(*PagePanel1, 2);
    CentredLine(*StaticText21);
    StaticText21->SetAccessibleName("コピーの状況");

    StaticText25 = Add<StaticText>("StaticText25", 50, 130, 500, 20);
    StaticText25->SetParent(*PagePanel1, 3);
    CentredLine(*StaticText25);
    StaticText25->SetAccessibleName("ペーストの状況");

    RadioButton1 = Add<RadioButton>("RadioButton1", 50, 100, 150, 20);
    RadioButton1->SetParent(*PagePanel1, 0);
    RadioButton1->SetBold(true);
    RadioButton1->OnAction = [this] { RadioButton1_Action(); };

    RadioButton2 = Add<RadioButton>("RadioButton2", 50, 190, 150, 20);
    RadioButton2->SetParent(*PagePanel1, 0);
    RadioButton2->SetBold(true);
    RadioButton2->OnAction = [this] { RadioButton2_Action(); };

    StaticText26 = Add<StaticText>("StaticText26", 70, 220, 400, 50);
    StaticText26->SetParent(*PagePanel1, 0);
    MultiLine(*StaticText26);

    GroupBox3 = Add<GroupBox>("GroupBox3", 80, 305, 440, 85);
    GroupBox3->SetParent(*PagePanel1, 2);

    // STEP 3 and STEP 4 each have their own replace-or-keep pair, in separate group boxes at the
    // same place on their pages.
    RadioButton3 = Add<RadioButton>("RadioButton3", 100, 320, 330, 20);
    RadioButton3->SetParent(*GroupBox3);

    RadioButton4 = Add<RadioButton>("RadioButton4", 100, 350, 330, 20);
    RadioButton4->SetParent(*GroupBox3);

    GroupBox4 = Add<GroupBox>("GroupBox4", 80, 305, 440, 85);
    GroupBox4->SetParent(*PagePanel1, 3);

    RadioButton5 = Add<RadioButton>("RadioButton5", 100, 320, 330, 20);
    RadioButton5->SetParent(*GroupBox4);

    RadioButton6 = Add<RadioButton>("RadioButton6", 100, 350, 330, 20);
    RadioButton6->SetParent(*GroupBox4);

    PushButton8 = Add<PushButton>("PushButton8", 260, 190, 80, 20);
    PushButton8->SetParent(*PagePanel1, 1);
    PushButton8->OnAction = [this] { PushButton8_Action(); };

    // Four 150-wide cells at x 0, 150, 300 and 450 fill the 600-wide top strip above Separator1.
    // None of them has a page, so they show on every step.
    StaticText1 = Add<StaticText>("StaticText1", 0, 10, 150, 40);
    StepLabel(*StaticText1);
    StaticText2 = Add<StaticText>("StaticText2", 150, 10, 150, 40);
    StepLabel(*StaticText2);
    StaticText3 = Add<StaticText>("StaticText3", 300, 10, 150, 40);
    StepLabel(*StaticText3);
    StaticText4 = Add<StaticText>("StaticText4", 450, 10, 150, 40);
    StepLabel(*StaticText4);

    // The separator runs from -1 to 601, one point past each edge of the 600-wide window.
    Separator1 = Add<Separator>("Separator1", -1, 50, 602, 4);

    // Next sits at the right of the bottom strip, with Back 90 points to its left at 390.
    PushButton2 = Add<PushButton>("PushButton2", 480, 440, 80, 20);
    PushButton2->OnAction = [this] { PushButton2_Action(); };

    StaticText10 = Add<StaticText>("StaticText10", 30, 422, 430, 44);
    MultiLine(*StaticText10);

    Separator2 = Add<Separator>("Separator2", -1, 410, 602, 4);

    PushButton7 = Add<PushButton>("PushButton7", 390, 440, 80, 20);
    PushButton7->OnAction = [this] { PushButton7_Action(); };
}

std::shared_ptr<MenuItem> Window1::MenuItemNamed(const char* name) const {
    // A missing menu bar throws rather than being dereferenced. What FindItem returns for a name
    // it lacks is passed on as it is.
    if (!CurrentMenuBar())
        throw NilObjectException();
    return CurrentMenuBar()->FindItem(name);
}

std::shared_ptr<MenuItem> Window1::EditMenu() const {
    // Each accessor looks its item up anew, so it answers for whichever menu bar is current at the
    // time of the call.
    return MenuItemNamed("EditMenu");
}
std::shared_ptr<MenuItem> Window1::AppleAbout() const {
    return MenuItemNamed("AppleAbout");
}
std::shared_ptr<MenuItem> Window1::EditSelectAll() const {
    return MenuItemNamed("EditSelectAll");
}
std::shared_ptr<MenuItem> Window1::UntitledMenu0() const {
    return MenuItemNamed("UntitledMenu0");
}
std::shared_ptr<MenuItem> Window1::EditClear() const {
    return MenuItemNamed("EditClear");
}
std::shared_ptr<MenuItem> Window1::EditPaste() const {
    return MenuItemNamed("EditPaste");
}
std::shared_ptr<MenuItem> Window1::EditCopy() const {
    return MenuItemNamed("EditCopy");
}
std::shared_ptr<MenuItem> Window1::EditCut() const {
    return MenuItemNamed("EditCut");
}
std::shared_ptr<MenuItem> Window1::UntitledMenu1() const {
    return MenuItemNamed("UntitledMenu1");
}
std::shared_ptr<MenuItem> Window1::EditUndo() const {
    return MenuItemNamed("EditUndo");
}
std::shared_ptr<MenuItem> Window1::FileMenu() const {
    return MenuItemNamed("FileMenu");
}
std::shared_ptr<MenuItem> Window1::FileQuit() const {
    return MenuItemNamed("FileQuit");
}

// The wizard answers no menu item itself.
void Window1::AddMenuHandlers() {}

void Window1::Event_Open() {
    InitApp();
}

void Window1::InitApp() {
    InitCaption();
    // Highlights the label of the page showing at open, which is page 0 as set in
    // _CreateControls0.
    SetStatus(PagePanel1->Value());
    // The progress bars and Back start hidden, and the instruction line and Next start disabled.
    ProgressBar1->SetVisible(false);
    ProgressBar2->SetVisible(false);
    PushButton7->SetVisible(false);
    StaticText10->SetEnabled(false);
    PushButton2->SetEnabled(false);
    // Started again on the machine that made the copy (an item was
    // forgotten), the wizard opens as the copy side does; the marker stays,
    // so that the device is still ready for the new machine.
    if (ExistsCopyDone() && !CopiedOnThisMachine(GetFolderItem("temp"))) {
        // The copy-done marker exists and the temp folder's record does not name this machine, so
        // this is the receiving machine: the phase becomes the paste side and STEP 4 shows.
        pPastePhase = kPasteSide;
        PagePanel1->SetValue(3);
    }
}

void Window1::InitCaption() {
    SetTitle("DRAVO 移行アシスタント");

    PushButton1->SetCaption("終了");
    PushButton2->SetCaption("次へ");
    PushButton3->SetCaption("フォルダを取得...");
    PushButton4->SetCaption("ファイルを取得...");
    PushButton5->SetCaption("コピー");
    PushButton6->SetCaption("ペースト");
    PushButton7->SetCaption("戻る");
    PushButton8->SetCaption("中止");
    // PushButton8's caption above is "中止", so its flag is set to match: a press stops the scan.
    pScanStops = true;

    RadioButton1->SetCaption("外部デバイス経由");
    RadioButton2->SetCaption("ネットワーク経由");
    RadioButton3->SetCaption("既に同名のアイテムがあった場合、置き換える");
    RadioButton4->SetCaption("同名のアイテムを置き換えない");
    RadioButton5->SetCaption("既に同名のアイテムがあった場合、置き換える");
    RadioButton6->SetCaption("同名のアイテムを置き換えない");

    // Each label gets two lines, the step number and its name, which StepLabel centres.
    StaticText1->SetText(JoinLines({"STEP 1", "はじめに"}));
    StaticText2->SetText(JoinLines({"STEP 2", "アイテムの取得"}));
    StaticText3->SetText(JoinLines({"STEP 3", "コピー"}));
    StaticText4->SetText(JoinLines({"STEP 4", "ペースト"}));

    StaticText5->SetText(
        "まず始めに、方式を指定し、本ソフトウェアのインストール場所を確認します。");
    // The device method's text says STEPs 1–3 run on the old machine and STEP 4 on the new one,
    // which matches InitApp opening at page 3 on the receiving side.
    StaticText8->SetText(JoinLines({
        "USBメモリ等の外部デバイスを利用してコピーします。",
        "この場合、本ソフトウェアは、外部デバイスにインストールします。",
        "STEP1〜3は旧マシン、STEP4は新マシンで実行します。",
    }));
    StaticText10->SetText("方式を指定して場所を確認したら、「次へ」ボタンを押して下さい。");
    StaticText11->SetText("アプリケーションとその関連ファイルを取得します。");
    StaticText12->SetText("必要なアイテムを、外部デバイスにコピーします。");
    StaticText14->SetText("外部デバイスのアイテムを新規マシンにペーストします。");
    StaticText16->SetText("手動で取得：");
    StaticText17->SetText(JoinLines({
        "起動ディスクの「アプリケーション」フォルダ内を自動的にサーチして、"
        "DRAVO Software製のソフトウェアを全て取得します。",
        "その際、各アプリケーションに書類フォルダが設定されている場合は、それらも取得します。",
        "結果は、右のリストに表示されています。",
    }));
    StaticText18->SetText(JoinLines({
        "自動的に取得されないアイテムは、手動で取得します。",
        "以下のボタンを押して表示される、フォルダまたはファイル選択ダイアログで、"
        "必要なアイテムを指定して下さい。",
        "（手動で取得したアイテムは、アプリはアプリケーションフォルダ、"
        "書類は書類フォルダにペーストされます。）",
    }));
    StaticText20->SetText(JoinLines({
        "もし、不要なアイテムがあれば、右のリストの項目のチェックを外してください。",
        "チェックのないものはコピーされません。",
        "",
        "アイテム（三角マーク付）のチェックを変化させると、サブアイテム全てが連動します。",
    }));
    StaticText24->SetText("それぞれ指定された場所にインストールされていない場合は、"
                          "「終了」ボタンを押して一度終了し、インストール後、起動して下さい。");
    StaticText26->SetText(JoinLines({
        "ネットワークに接続されている旧マシンからコピーします。",
        "この場合、本ソフトウェアは、新マシンにインストールします。",
        "全てのSTEPを新マシンで実行します。",
    }));
}

// The current step is told by its colour, and to screen readers in words.
void Window1::SetStatus(std::int32_t page) {
    // Pages outside 0..3 leave every label as it was.
    if (page < 0 || page > 3)
        return;
    // The index of each label matches its page: StaticText1 is STEP 1 on page 0.
    StaticText* const labels[] = {StaticText1, StaticText2, StaticText3, StaticText4};
    for (std::int32_t step = 0; step < 4; ++step) {
        // For example, page 2 paints StaticText3 blue (0,0,255) with the description "現在のステップ",
        // and greys the other three (128,128,128) and clears their descriptions.
        labels[step]->SetTextColor(step == page ? RGB(0, 0, 255) : RGB(128, 128, 128));
        labels[step]->SetAccessibleDescription(step == page ? "現在のステップ" : "");
    }
}
