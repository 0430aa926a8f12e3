// The look check that every screen test runs: what it calls a fault, and what it lets pass.

#include "engine/ui/layout_audit.h"

#include "ui_fixture.h"

namespace lumera::ui::testing {
namespace {

using namespace tree;

class LayoutAuditTest : public UiTest {
  protected:
    LayoutAuditTest() { root = Layer("Root"); }
    std::vector<std::string> Faults() {
        Step();
        return LayoutFaults(*ui);
    }
    // A label of fixed size at a top-left corner (the test device sets 9 px a character).
    GameObject* TextAt(const std::string& name, const std::string& text, double x, double y,
                       double w = 200, double h = 30) {
        TextStyle style = theme::Body();
        style.size = 18;
        return Add(root, Text(name, text, style).Corner({0, 1}, {x, -y}, {w, h}));
    }
    GameObject* root = nullptr;
};

TEST_F(LayoutAuditTest, TextsApartOnAPanelAreNoFault) {
    Add(root, Panel("Back").Corner({0, 1}, {0, 0}, {600, 300}));
    TextAt("Title", "Gold mine", 20, 20);
    TextAt("Level", "Level 2", 20, 60);
    TextAt("Right", "Upgrade", 300, 20);
    EXPECT_EQ(Faults(), std::vector<std::string>{});
}

TEST_F(LayoutAuditTest, TextsOverEachOtherAreAFaultButNotTheirEmptyRoom) {
    TextAt("First", "Libya", 20, 20);
    TextAt("Second", "Egypt", 50, 22);
    // Its rectangle reaches into the first's, but its text, aligned right, does not.
    GameObject* far = TextAt("Far", "Chad", 20, 60, 400);
    far->GetComponent<Label>()->alignment = TextAlign::Right;
    TextAt("Near", "Niger", 20, 60);
    const std::vector<std::string> faults = Faults();
    ASSERT_EQ(faults.size(), 1U) << ::testing::PrintToString(faults);
    EXPECT_NE(faults[0].find("\"Libya\""), std::string::npos);
    EXPECT_NE(faults[0].find("\"Egypt\""), std::string::npos);
    EXPECT_NE(faults[0].find("overlap"), std::string::npos);
}

TEST_F(LayoutAuditTest, AControlOverPartOfATextIsAFaultAndOneOverAllOfItHidesIt) {
    TextAt("Question", "Rome for 200 gems?", 20, 20, 300);
    Add(root, Panel("Close", theme::kDanger).Corner({0, 1}, {10, -10}, {50, 50}));
    TextAt("Counter", "1200", 20, 200);
    Add(root, Panel("Screen").Corner({0, 1}, {0, -180}, {400, 100}));
    // A shape without colour, such as a touch blocker, covers nothing.
    TextAt("Hint", "Tap a city", 20, 400);
    Add(root, Panel("Blocker", Color{0, 0, 0, 0}).Corner({0, 1}, {0, -390}, {60, 60}));
    const std::vector<std::string> faults = Faults();
    ASSERT_EQ(faults.size(), 1U) << ::testing::PrintToString(faults);
    EXPECT_NE(faults[0].find("\"Rome for 200 gems?\" at"), std::string::npos);
    EXPECT_NE(faults[0].find("lies partly under Close"), std::string::npos);
}

TEST_F(LayoutAuditTest, ATurnedPictureCoversItsOwnCornersNotItsBounds) {
    // A square turned by 45 degrees about its middle: its bounds reach over the end of the
    // title, its own corners do not; they reach over part of the word at its right.
    TextAt("Title", "Daily spin today", 20, 20);
    TextAt("Spin", "Spin", 230, 85, 60);
    GameObject* wheel =
        Add(root, Panel("Wheel").Corner({0, 1}, {190, -100}, {100, 100}).Pivot({0.5, 0.5}));
    wheel->transform().localRotation = 45;
    const std::vector<std::string> faults = Faults();
    ASSERT_EQ(faults.size(), 1U) << ::testing::PrintToString(faults);
    EXPECT_NE(faults[0].find("\"Spin\" at"), std::string::npos) << faults[0];
    EXPECT_NE(faults[0].find("lies partly under Wheel"), std::string::npos) << faults[0];
}

TEST_F(LayoutAuditTest, ACutTextIsAFaultAndOneScrolledOutOfItsListIsNot) {
    GameObject* label = TextAt("Name", "A very long name of a city", 20, 20, 60);
    label->GetComponent<Label>()->shrinkToFit = false;
    const std::vector<std::string> faults = Faults();
    ASSERT_EQ(faults.size(), 1U) << ::testing::PrintToString(faults);
    EXPECT_NE(faults[0].find("is cut to"), std::string::npos);

    label->GetComponent<Label>()->text = "Rome";
    GameObject* list = Add(root, ScrollList("List").Corner({0, 1}, {0, -100}, {300, 100}));
    GameObject* content = list->transform().Find("Viewport")->Find("Content")->gameObject();
    for (int i = 0; i < 8; ++i) {
        Add(content, Text("Row" + std::to_string(i), "Row " + std::to_string(i)).Preferred(-1, 40));
    }
    EXPECT_EQ(Faults(), std::vector<std::string>{});
}

TEST_F(LayoutAuditTest, WrappedTextPastItsRectangleOrWithASplitWordIsAFault) {
    // 9 px a character, lines 22.5 px tall: 21 characters wrap to two lines in 100 px, 45 px in
    // all; "Constantinople" is 126 px wide.
    struct Case {
        std::string text;
        double w, h;
        std::string fault;  // empty: none
    };
    const std::vector<Case> cases{
        {"Two short lines of it", 100, 30, "wraps to 45 px in a rectangle 30 px high"},
        {"Two short lines of it", 100, 50, ""},
        {"Constantinople", 100, 50, "splits the word \"Constantinople\" across lines"},
        {"Constantinople", 130, 30, ""},
    };
    for (const Case& c : cases) {
        GameObject* label = TextAt("Wrapped", c.text, 20, 20, c.w, c.h);
        auto* l = label->GetComponent<Label>();
        l->wrap = true;
        l->shrinkToFit = false;
        const std::vector<std::string> faults = Faults();
        if (c.fault.empty()) {
            EXPECT_EQ(faults, std::vector<std::string>{}) << c.text;
        } else {
            ASSERT_EQ(faults.size(), 1U) << c.text << ": " << ::testing::PrintToString(faults);
            EXPECT_NE(faults[0].find("Wrapped \"" + c.text + "\""), std::string::npos) << faults[0];
            EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
        }
        label->SetActive(false);
    }
}

}  // namespace
}  // namespace lumera::ui::testing
