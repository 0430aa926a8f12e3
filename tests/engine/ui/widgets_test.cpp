/*
 * Drives sliders, toggles, dropdowns, text fields and the on-screen keyboard with simulated
 * touches, keys and wheel turns, then reads back their state and the events they sent. The
 * fixtures build on each other: one gives a root layer, and two more hang a filled dropdown or a
 * pair of text fields on it and record listener calls in vectors. Tests act first and then compare
 * those vectors, which shows what fired as well as what stayed silent. Touch points come from a
 * widget's rectangle or are plain numbers that depend on the corner offsets given at creation.
 */
#include "ui_fixture.h"

#include "engine/ui/utf8.h"

namespace lumera::ui::testing {
namespace {

using namespace tree;

class WidgetTest : public UiTest {
  protected:
    // The base constructor runs before those of derived fixtures, so root is already there when
    // they add their widgets to it.
    WidgetTest() { root = Layer("Root"); }
    GameObject* root = nullptr;
};

TEST_F(WidgetTest, ValuesSetFromCodeFireNoListenerWhileTouchesDo) {
    Slider* music = nullptr;
    Toggle* tiles = nullptr;
    Dropdown* country = nullptr;
    Add(root, SliderBar("MusicSlider").Corner({0, 1}, {100, -100}, {400, 44}).Get(music));
    Add(root, Switch("TileCacheToggle").Corner({0, 1}, {100, -200}, {80, 44}).Get(tiles));
    Add(root, Choice("countryList").Corner({0, 1}, {100, -300}, {300, 52}).Get(country));
    country->AddOptions({"Select a Country", "France", "Germany"});
    std::vector<std::string> fired;
    music->onValueChanged.AddListener(
        [&](float v) { fired.push_back("music " + std::to_string(v)); });
    tiles->onValueChanged.AddListener(
        [&](bool on) { fired.push_back(on ? "tiles on" : "tiles off"); });
    country->onValueChanged.AddListener(
        [&](int i) { fired.push_back("country " + std::to_string(i)); });

    // Only one of these four changes asks for silence by name; the empty list below shows that the
    // plain setters are silent too.
    music->SetValue(0.25f);
    music->SetValueWithoutNotify(0.5f);
    tiles->SetIsOn(true);
    country->SetValue(2);
    EXPECT_TRUE(fired.empty());
    EXPECT_FLOAT_EQ(music->value(), 0.5f);
    EXPECT_TRUE(tiles->isOn());
    EXPECT_EQ(country->selectedText(), "Germany");
    EXPECT_EQ(country->captionText->text, "Germany");

    // The player's touches fire them.
    Tap(Centre(tiles->gameObject()));
    // Code switched the toggle on above, so one tap turns it off. Tapping before the drag makes
    // this the first entry in fired.
    EXPECT_FALSE(tiles->isOn());
    // The bar starts at x 100, is 400 wide and spans y 100 to 144, so y 122 is its middle line and
    // x 400 gives (400 - 100) / 400 = 0.75.
    Drag({100, 122}, {400, 122}, 3);  // from the slider's left end to three quarters along
    ASSERT_FALSE(fired.empty());
    EXPECT_EQ(fired.front(), "tiles off");
    EXPECT_FLOAT_EQ(music->value(), 0.75f);
    EXPECT_EQ(fired.back(), "music " + std::to_string(0.75f));
}

TEST_F(WidgetTest, ASliderFollowsTheFingerWithinItsRange) {
    Slider* s = nullptr;
    Add(root, SliderBar("deleteUnitsSlider", 0, 10).Corner({0, 1}, {100, -100}, {400, 44}).Get(s));
    s->wholeNumbers = true;
    std::vector<float> values;
    s->onValueChanged.AddListener([&](float v) { values.push_back(v); });
    // (300 - 100) / 400 is half the bar, and half of the range 0 to 10 is 5.
    Down({300, 122});  // the middle: jumps there at once
    EXPECT_FLOAT_EQ(s->value(), 5);
    // x 900 would give (900 - 100) / 400 = 2, or 20 on this scale; the value is held at 10.
    Move({900, 122});  // far past the end
    EXPECT_FLOAT_EQ(s->value(), 10);
    Up({900, 122});
    // Two entries for three touch events: lifting the finger where it last was reports nothing
    // more.
    EXPECT_THAT(values, ::testing::ElementsAre(5.0f, 10.0f));
    EXPECT_DOUBLE_EQ(s->handleRect->anchorMin.x, 1.0);
}

// Fifty countries, some sharing first letters.
std::vector<std::string> Countries() {
    // The prompt takes index 0, so Argentina is 1, Finland 14 and Germany 16. The letter tests
    // lean on this order, Finland before France and Germany before Ghana.
    std::vector<std::string> out = {"Select a Country"};
    for (const char* c :
         {"Argentina", "Australia", "Austria",  "Belgium",  "Brazil",  "Canada",   "Chile",
          "China",     "Colombia",  "Croatia",  "Denmark",  "Egypt",   "Estonia",  "Finland",
          "France",    "Germany",   "Ghana",    "Greece",   "Hungary", "Iceland",  "India",
          "Ireland",   "Italy",     "Japan",    "Kenya",    "Mexico",  "Morocco",  "Nepal",
          "Norway",    "Peru",      "Poland",   "Portugal", "Qatar",   "Romania",  "Serbia",
          "Spain",     "Sweden",    "Thailand", "Tunisia",  "Turkey",  "Uganda",   "Ukraine",
          "Uruguay",   "Vietnam",   "Wales",    "Yemen",    "Zambia",  "Zimbabwe", "Österreich"}) {
        out.push_back(c);
    }
    return out;
}

// Gives a test a closed dropdown with the full list. picked collects the indices the listener
// receives, so an empty picked means no choice was reported.
class DropdownTest : public WidgetTest {
  protected:
    DropdownTest() {
        Add(root, Choice("CountriesDropDown").Corner({0, 1}, {100, -60}, {320, 52}).Get(dropdown));
        dropdown->AddOptions(Countries());
        dropdown->onValueChanged.AddListener([this](int i) { picked.push_back(i); });
    }
    // A name that is not in the list gives the list's size, an index no option has, so a misspelt
    // name cannot match a row.
    int IndexOf(const std::string& name) const {
        const auto list = Countries();
        return static_cast<int>(std::find(list.begin(), list.end(), name) - list.begin());
    }
    bool RowReachable(const std::string& text) {
        for (const ControlInfo& c : ui->ReachableControls()) {
            if (c.text == text) {
                return true;
            }
        }
        return false;
    }
    Dropdown* dropdown = nullptr;
    std::vector<int> picked;
};

TEST_F(DropdownTest, ATypedLetterJumpsToTheFirstOptionWithItAndEnterPicksIt) {
    Tap(Centre(dropdown->gameObject()));
    ASSERT_TRUE(dropdown->expanded());
    EXPECT_TRUE(RowReachable("Argentina"));
    // Germany is row 16, too far down to be in view when the list opens; the same check after
    // typing g shows that the highlight scrolls its row into view.
    EXPECT_FALSE(RowReachable("Germany"));
    EXPECT_TRUE(TooSmallToTouch(ui->ReachableControls()).empty());

    Type("g");
    EXPECT_EQ(dropdown->highlighted(), IndexOf("Germany"));
    EXPECT_TRUE(RowReachable("Germany"));
    Type("G");  // the same letter again goes on to the next
    EXPECT_EQ(dropdown->highlighted(), IndexOf("Ghana"));
    Type("z");
    EXPECT_EQ(dropdown->highlighted(), IndexOf("Zambia"));
    // These two bytes are one character and the option starts with its capital form, so the match
    // has to compare whole characters without regard to case.
    Type("\xC3\xB6");  // ö finds Österreich
    EXPECT_EQ(dropdown->highlighted(), IndexOf("Österreich"));
    EXPECT_TRUE(RowReachable("Österreich"));
    Type("x");  // no country: nothing moves
    EXPECT_EQ(dropdown->highlighted(), IndexOf("Österreich"));

    Type("f");
    Press(Key::Enter);
    EXPECT_FALSE(dropdown->expanded());
    EXPECT_THAT(picked, ::testing::ElementsAre(IndexOf("Finland")));
    EXPECT_EQ(dropdown->selectedText(), "Finland");

    // Reopened on Finland, the first F still goes to the first F; the next to France.
    Tap(Centre(dropdown->gameObject()));
    EXPECT_EQ(dropdown->highlighted(), IndexOf("Finland"));
    // Finland is already highlighted; a search that started after the highlighted row would land
    // on France here.
    Type("f");
    EXPECT_EQ(dropdown->highlighted(), IndexOf("Finland"));
    Type("f");
    EXPECT_EQ(dropdown->highlighted(), IndexOf("France"));
}

TEST_F(DropdownTest, AResizedWindowClosesTheOpenListWithoutAChange) {
    Tap(Centre(dropdown->gameObject()));
    ASSERT_TRUE(dropdown->expanded());
    // Turned upright: the list was placed on the old screen, so it goes; the control follows.
    device().Resize(720, 1280);
    Step();
    EXPECT_FALSE(dropdown->expanded());
    EXPECT_TRUE(picked.empty());
    // Centre has to be asked again: a point kept from before the resize might miss the control.
    Tap(Centre(dropdown->gameObject()));
    EXPECT_TRUE(dropdown->expanded());
    EXPECT_TRUE(RowReachable("Argentina"));
}

TEST_F(DropdownTest, TheOpenListBlocksTouchesAndClosesWithoutAChangeOnATapOutside) {
    Button* behind = nullptr;
    Add(root, TextButton("Behind", "Behind").Corner({1, 0}, {-20, 20}, {120, 56}).Get(behind));
    int behindClicks = 0;
    behind->onClick.AddListener([&] { ++behindClicks; });

    Tap(Centre(dropdown->gameObject()));
    ASSERT_TRUE(dropdown->expanded());
    EXPECT_THAT(ReachableNames(), ::testing::Not(::testing::Contains("Behind")));
    Tap(Centre(behind->gameObject()));
    // The tap that closes the list is used up by that and does not reach the button.
    EXPECT_EQ(behindClicks, 0);
    EXPECT_FALSE(dropdown->expanded());
    EXPECT_TRUE(picked.empty());

    // Picking a row by touch, after scrolling the list by the wheel.
    Tap(Centre(dropdown->gameObject()));
    ScrollRect* list = dropdown->listScroll();
    ASSERT_NE(list, nullptr);
    const Rect view = list->viewport->rect();
    ui->Scroll({view.x + view.w / 2, view.y + view.h / 2}, -3);
    Step();
    const double offset = list->scrollOffset().y;
    EXPECT_GT(offset, 0);
    // The row under the list's top edge now.
    const int row = static_cast<int>((offset + 10 - 4) / (dropdown->rowHeight + 2));
    // The tap is 10 units below the view's top, hence offset + 10 above; 4 is taken off for the
    // space before the first row, and rows lie rowHeight + 2 apart. With a rowHeight of 48 and an
    // offset of 150 this is 156 / 50, cut to row 3.
    Tap({view.x + 40, view.y + 10});
    EXPECT_THAT(picked, ::testing::ElementsAre(row));
    // Escape closes without a change.
    Tap(Centre(dropdown->gameObject()));
    Press(Key::Escape);
    EXPECT_FALSE(dropdown->expanded());
    EXPECT_EQ(picked.size(), 1u);
}

// Holds two fields, the nickname limited to 5 characters. ended records finished edits and changes
// records text changes, both for the nickname only.
class FieldTest : public WidgetTest {
  protected:
    FieldTest() {
        Add(root, TextField("PasswordRegister", "Password", ContentType::Password)
                      .Corner({0, 1}, {100, -60}, {320, 52})
                      .Get(password));
        Add(root, TextField("nicknameText", "Nickname", ContentType::Standard, 5)
                      .Corner({0, 1}, {100, -160}, {320, 52})
                      .Get(nickname));
        nickname->onEndEdit.AddListener([this](const std::string& t) { ended.push_back(t); });
        nickname->onValueChanged.AddListener(
            [this](const std::string& t) { changes.push_back(t); });
    }
    InputField* password = nullptr;
    InputField* nickname = nullptr;
    std::vector<std::string> ended;
    std::vector<std::string> changes;
};

TEST_F(FieldTest, PasswordsShowADotPerCharacterAndKeepTheirText) {
    Tap(Centre(password->gameObject()));
    ASSERT_TRUE(password->isFocused());
    ASSERT_TRUE(ui->keyboardVisible());
    EXPECT_TRUE(ui->keyboard()->options().secure);
    Type("pä55");
    EXPECT_EQ(password->text(), "pä55");
    // The text has 4 characters in 5 bytes, as ä takes two, so four dots are expected and not
    // five.
    EXPECT_EQ(password->displayText(), "\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2");
    EXPECT_EQ(ui->keyboard()->shownText(), password->displayText());
    const auto texts = ui->VisibleTexts();
    EXPECT_THAT(texts, ::testing::Not(::testing::Contains(::testing::HasSubstr("pä55"))));
    Press(Key::Enter);
    EXPECT_FALSE(password->isFocused());
    EXPECT_EQ(password->text(), "pä55");
    EXPECT_EQ(password->textComponent->text, password->displayText());
}

TEST_F(FieldTest, TheLimitCountsCharactersAndBackspaceRemovesWholeOnes) {
    Tap(Centre(nickname->gameObject()));
    Type("Ελληνικά");  // 8 Greek letters, 16 bytes
    // Five letters are kept although they take 10 bytes; a limit of 5 bytes would have cut the
    // third letter in half.
    EXPECT_EQ(nickname->text(), "Ελλην");
    EXPECT_EQ(utf8::Length(nickname->text()), 5u);
    Press(Key::Backspace);
    EXPECT_EQ(nickname->text(), "Ελλη");
    // One place is free after the backspace, so 日 with its three bytes fits and 本 is dropped.
    Type("日本");
    EXPECT_EQ(nickname->text(), "Ελλη日");
    Press(Key::Enter);
    EXPECT_THAT(ended, ::testing::ElementsAre("Ελλη日"));
    EXPECT_EQ(changes.back(), "Ελλη日");

    // Code cuts a long text to the limit too, and fires nothing.
    changes.clear();
    nickname->SetText("abcdefgh");
    EXPECT_EQ(nickname->text(), "abcde");
    EXPECT_TRUE(changes.empty());
}

TEST_F(FieldTest, EscapePutsBackTheTextTheEditBeganWith) {
    nickname->SetText("Ana");
    Tap(Centre(nickname->gameObject()));
    Type("bel");
    // 3 + 3 characters exceed the limit of 5, so the l is lost.
    EXPECT_EQ(nickname->text(), "Anabe");
    Press(Key::Escape);
    EXPECT_EQ(nickname->text(), "Ana");
    // Cancelling still counts as an end of the edit: the listener gets the restored text, not the
    // typed one.
    EXPECT_THAT(ended, ::testing::ElementsAre("Ana"));
    EXPECT_FALSE(ui->keyboardVisible());
}

TEST_F(FieldTest, TappingElsewhereEndsTheEditAndTheKeyboardBarHasItsOwnButtons) {
    Tap(Centre(nickname->gameObject()));
    Type("Zoe");
    // The keyboard's line offers OK and Cancel to a finger.
    EXPECT_THAT(ReachableNames(), ::testing::IsSupersetOf({"KeyboardDone", "KeyboardCancel"}));
    EXPECT_TRUE(ui->IsPointerOverUI({640, 630}));
    Tap(Centre(password->gameObject()));
    EXPECT_THAT(ended, ::testing::ElementsAre("Zoe"));
    EXPECT_TRUE(password->isFocused());
    Type("x");
    Rect cancel;
    for (const ControlInfo& c : ui->ReachableControls()) {
        if (c.name == "KeyboardCancel") {
            cancel = c.rect;
        }
    }
    Tap({cancel.x + cancel.w / 2, cancel.y + cancel.h / 2});
    // The password was empty when its edit began, so Cancel takes the x away.
    EXPECT_EQ(password->text(), "");
    EXPECT_FALSE(ui->keyboardVisible());
}

TEST_F(FieldTest, HidingTheFieldOrLoadingASceneClosesItsKeyboard) {
    Tap(Centre(nickname->gameObject()));
    // Keeps its own pointer so that the status can be read after the interface has closed the
    // keyboard.
    KeyboardPtr kb = ui->keyboard();
    ASSERT_TRUE(kb && kb->active());
    root->SetActive(false);
    EXPECT_EQ(kb->status(), TouchScreenKeyboard::Status::LostFocus);
    EXPECT_FALSE(ui->keyboardVisible());

    // This keyboard belongs to no field, so its closing has to come from the scene change itself.
    KeyboardPtr rename = ui->OpenKeyboard({"Lyon", "Lyon", 11});
    engine.LoadScene(1);
    Step();
    EXPECT_EQ(rename->status(), TouchScreenKeyboard::Status::LostFocus);
    EXPECT_TRUE(ui->ReachableControls().empty());
}

TEST_F(UiTest, AKeyboardOpenedByCodeReportsItsEnd) {
    // As a rename: opened with the city's name, one line, at most 11 characters.
    KeyboardOptions options;
    options.text = "Lyon";
    options.placeholder = "Lyon";
    options.characterLimit = 11;
    KeyboardPtr kb = ui->OpenKeyboard(options);
    EXPECT_EQ(kb->status(), TouchScreenKeyboard::Status::Visible);
    Press(Key::Backspace);
    Type(" Centre-Ville\nPart-Dieu");
    // "Lyo" has 3 characters and " Centre-" adds 8, which makes the limit of 11.
    EXPECT_EQ(kb->text(), "Lyo Centre-");  // 11 characters; the line break is dropped
    Press(Key::Enter);
    EXPECT_EQ(kb->status(), TouchScreenKeyboard::Status::Done);
    Type("more");
    EXPECT_EQ(kb->text(), "Lyo Centre-");

    KeyboardPtr second = ui->OpenKeyboard(options);
    Type("!");
    Press(Key::Escape);
    EXPECT_EQ(second->status(), TouchScreenKeyboard::Status::Canceled);
    EXPECT_EQ(second->text(), "Lyon");
    // Opening another keyboard takes the focus from one still open.
    KeyboardPtr third = ui->OpenKeyboard(options);
    KeyboardPtr fourth = ui->OpenKeyboard(options);
    EXPECT_EQ(third->status(), TouchScreenKeyboard::Status::LostFocus);
    EXPECT_TRUE(fourth->active());
}

}  // namespace
}  // namespace lumera::ui::testing
