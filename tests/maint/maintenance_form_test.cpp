// The maintenance window itself: opening it, its fields, paging, and leaving it.
#include "maint_fixture.h"
#include "ui/form_window.h"
#include "ui/list_box.h"
#include "ui/text_box.h"

#include <gtest/gtest.h>

namespace maint::testing {
namespace {

void expectShowsRecord(MaintScreen& m, int r) {
    EXPECT_EQ(m.state.editRecNo, r);
    EXPECT_EQ(m.fields(), m.record(r).substr(0, 119)) << "record " << r;
}

TEST(MaintenanceOpening, EOnALineShowsItsRecordAtFullWidthInEditMode) {
    MaintScreen m;
    m.writeMenuFile(numberedEntries(8));
    m.onLine("Entry 07", "e");
    m.start();
    ASSERT_TRUE(m.formOpen());
    expectShowsRecord(m, 7);
    EXPECT_EQ(m.field(3), "PROG        ");
    EXPECT_EQ(m.commands(), "-UD");
    const int widths[] = {30, 1, 25, 12, 1, 30, 20};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(m.confOpt().control<ui::TextBox>("OptText", i).width(), widths[i]) << i;
    // Not modal: the main window's list stands underneath as it was.
    EXPECT_EQ(m.list().itemCount(), 8);
    EXPECT_TRUE(m.shows("Menu Maintenance"));
}

TEST(MaintenanceOpening, AOrMaintenanceOpenForAddingWithTheLoadTimeTexts) {
    for (const bool viaMenu : {false, true}) {
        MaintScreen m;
        m.writeMenuFile(numberedEntries(2));
        if (viaMenu) {
            m.maintenanceCommand();
        } else {
            m.screen.key("a");
        }
        m.start();
        ASSERT_TRUE(m.formOpen()) << viaMenu;
        EXPECT_EQ(m.commands(), "A--");
        EXPECT_EQ(m.state.editRecNo, 0);
        EXPECT_EQ(m.fields(), "      "); // one space in each field but the empty field 2
    }
}

TEST(MaintenanceOpening, CapitalLettersAndAltDoNothing) {
    MaintScreen m;
    m.writeMenuFile(numberedEntries(2));
    for (const char* key : {"A", "E", "D", "Alt+A", "Alt+E", "Alt+D"})
        m.screen.key(key);
    m.start();
    EXPECT_FALSE(m.formOpen());
    EXPECT_EQ(m.menuFile(), numberedEntries(2));
}

TEST(MaintenanceOpening, AddingWhileShownInEditModeEnablesAddAndKeepsTheFields) {
    for (const bool viaMenu : {false, true}) {
        MaintScreen m;
        m.writeMenuFile(numberedEntries(4));
        m.onLine("Entry 03", "e");
        m.screen.click(2, 20); // the main window, beside the maintenance window, comes forward
        m.screen.check([&] { EXPECT_EQ(m.toolkit.activeForm()->name(), "Menuwin"); });
        if (viaMenu) {
            m.maintenanceCommand();
        } else {
            m.screen.key("a");
        }
        m.start();
        EXPECT_EQ(m.toolkit.activeForm()->name(), "ConfOpt");
        EXPECT_EQ(m.commands(), "AUD");
        expectShowsRecord(m, 3);
    }
}

TEST(MaintenanceFields, OnlyTheFocusedFieldIsBrightWhiteOnRed) {
    MaintScreen m;
    m.writeMenuFile(numberedEntries(2));
    const auto colours = [&](int index) {
        return m.screen.attributeAt(fieldCell(index).x, fieldCell(index).y);
    };
    const std::uint8_t focused = ui::attribute(ui::Red, ui::BrightWhite);
    const std::uint8_t normal = ui::attribute(ui::LightGrey, ui::Black);
    m.screen.key("e");
    m.screen.key("End"); // the text the focus selected is no longer shown reversed
    m.screen.check([&] {
        EXPECT_EQ(colours(0), focused);
        EXPECT_EQ(colours(1), normal);
    });
    m.screen.key("Tab");
    m.screen.key("End");
    m.start();
    EXPECT_EQ(colours(0), normal);
    EXPECT_EQ(colours(1), focused);
}

class Lookup : public ::testing::Test {
  protected:
    Lookup() {
        m.writeMenuFile(header('1', "Tools") + entry("Word", '1', "Tools") +
                        entry("Pinball", '3', "Games") + entry("Chess", '3', "Board games"));
        m.screen.key("a");
        m.screen.key("Tab");
    }
    MaintScreen m;
};

TEST_F(Lookup, AKnownMenuNumberFillsItsDescriptionAndMovesOnToTheProgramName) {
    m.screen.type("3");
    m.screen.key("Tab");
    m.start();
    EXPECT_EQ(m.field(2), "Games                    ");
    EXPECT_TRUE(m.confOpt().control<ui::TextBox>("OptText", 3).hasFocus());
}

TEST_F(Lookup, AnUnknownOrBrokenNumberLeavesTheDescriptionAndTheFocusGoesOn) {
    for (const char* number : {"8", "3.5", "0"}) {
        m.screen.type(number);
        m.screen.key("Tab");
        m.screen.check([&, number] {
            EXPECT_EQ(m.field(2), "") << number;
            EXPECT_TRUE(m.confOpt().control<ui::TextBox>("OptText", 2).hasFocus()) << number;
        });
        m.screen.key("Shift+Tab");
    }
    m.start();
}

TEST(MaintenanceFields, AltHShowsTheFocusedFieldsHelp) {
    MaintScreen m;
    m.writeMenuFile(numberedEntries(2));
    m.screen.key("a");
    for (int i = 0; i < 5; ++i)
        m.screen.key("Tab");
    m.screen.key("Alt+H");
    m.screen.check(
        [&] { EXPECT_TRUE(m.shows("Path Name (ie \\dos) where program can be found.")); });
    m.screen.key("Enter");
    m.start();
    EXPECT_FALSE(m.shows("Path Name (ie"));
}

TEST(MaintenanceFields, ExclamationAndQuotationMarksAreTypedNotPaged) {
    MaintScreen m;
    m.writeMenuFile(numberedEntries(4));
    m.onLine("Entry 03", "e");
    m.screen.key("Shift+Tab"); // from field 0 back round to field 6
    m.screen.type("-t \"My file\" !");
    m.start();
    EXPECT_EQ(m.field(6), "-t \"My file\" !");
    EXPECT_EQ(m.state.editRecNo, 3);
    EXPECT_EQ(m.field(0).substr(0, 8), "Entry 03");
}

TEST(MaintenancePaging, FromRecordFiveToTheEndAndBackToTheBeginning) {
    MaintScreen m;
    m.writeMenuFile(numberedEntries(8));
    m.onLine("Entry 05", "e");
    const auto pageTo = [&](const char* key, int r) {
        m.screen.key(key);
        m.screen.check([&m, r] { expectShowsRecord(m, r); });
    };
    const auto stopAt = [&](const char* key, const char* message, int r) {
        m.screen.key(key);
        m.screen.check([&m, message] { EXPECT_TRUE(m.shows(message)) << message; });
        m.screen.key("Enter");
        m.screen.check([&m, r] { expectShowsRecord(m, r); });
    };
    for (int r = 6; r <= 9; ++r)
        pageTo("PgDn", r);
    stopAt("PgDn", "  End Of File  ", 9);
    for (int r = 8; r >= 2; --r)
        pageTo("PgUp", r);
    stopAt("PgUp", "  Beginning of File  ", 2);
    m.start();
    EXPECT_EQ(m.commands(), "-UD");
}

TEST(MaintenancePaging, OpenedForAddingEitherKeyGoesToTheFirstEntry) {
    for (const bool up : {false, true}) {
        MaintScreen m;
        m.writeMenuFile(numberedEntries(3));
        m.screen.key("a");
        m.screen.key(up ? "PgUp" : "PgDn");
        if (up) {
            m.screen.check([&] { EXPECT_TRUE(m.shows("  Beginning of File  ")); });
            m.screen.key("Enter");
        }
        m.start();
        expectShowsRecord(m, 2);
        EXPECT_EQ(m.commands(), "-UD") << up;
    }
}

TEST(MaintenancePaging, AHeaderOnlyFileHasNoRecordsToPageTo) {
    MaintScreen m;
    m.writeMenuFile(header('1', "Tools"));
    m.maintenanceCommand(); // the list is hidden: there is no line for the key a
    for (const char* key : {"PgUp", "PgDn"}) {
        m.screen.key(key);
        m.screen.check([&] { EXPECT_TRUE(m.shows("No records in file")); });
        m.screen.key("Enter");
    }
    m.start();
    EXPECT_EQ(m.fields(), "      ");
    // No record came into the fields: Update and Delete stay off, with nothing to act on.
    EXPECT_EQ(m.commands(), "A--");
    EXPECT_EQ(m.state.editRecNo, 0);
}

TEST(MaintenancePaging, AltHomeEmptiesTheFieldsForAddingAndPagingGoesOnFromTheRecord) {
    MaintScreen m;
    m.writeMenuFile(numberedEntries(8));
    m.onLine("Entry 05", "e");
    m.screen.key("Tab");
    m.screen.key("Tab");
    m.screen.key("Alt+Home");
    m.screen.check([&] {
        EXPECT_EQ(m.fields(), "");
        EXPECT_EQ(m.commands(), "A--");
        EXPECT_TRUE(m.confOpt().control<ui::TextBox>("OptText", 0).hasFocus());
        EXPECT_EQ(m.state.editRecNo, 5);
    });
    m.screen.key("PgDn");
    m.start();
    expectShowsRecord(m, 6);
    EXPECT_EQ(m.commands(), "-UD");
}

TEST(MaintenancePaging, AtTheEndWithEmptiedFieldsUpdateAndDeleteStayOff) {
    MaintScreen m;
    m.writeMenuFile(numberedEntries(3));
    m.onLine("Entry 04", "e");
    m.screen.key("Alt+Home");
    m.screen.key("PgDn");
    m.screen.check([&] { EXPECT_TRUE(m.shows("  End Of File  ")); });
    m.screen.key("Enter");
    m.start();
    EXPECT_EQ(m.fields(), "");
    EXPECT_EQ(m.commands(), "A--");
}

// A line of the main list that no rebuild would bring back.
void addMarkerLine(MaintScreen& m) {
    m.list().addItem(" Marker");
}
bool hasMarkerLine(MaintScreen& m) {
    for (int i = 0; i < m.list().itemCount(); ++i)
        if (m.list().item(i) == " Marker")
            return true;
    return false;
}

TEST(MaintenanceLeaving, EscWithoutChangesLeavesTheList) {
    MaintScreen m;
    m.writeMenuFile(numberedEntries(3));
    m.onLine("Entry 03", "e");
    m.screen.key("PgDn");
    m.screen.check([&] { addMarkerLine(m); });
    m.screen.key("Esc");
    m.start();
    EXPECT_FALSE(m.formOpen());
    EXPECT_TRUE(hasMarkerLine(m));
    EXPECT_EQ(m.state.editRecNo, 0);
}

TEST(MaintenanceLeaving, EscOrExitAfterAnUpdateRebuildsTheList) {
    for (const bool viaExit : {false, true}) {
        MaintScreen m;
        m.writeMenuFile(numberedEntries(3));
        m.onLine("Entry 03", "e");
        m.screen.type("Renamed");
        m.start();
        m.choose("UpdMnu");
        m.screen.key("Enter");
        m.run();
        addMarkerLine(m);
        if (viaExit)
            m.choose("ExitMnu");
        else
            m.screen.key("Esc");
        m.run();
        EXPECT_FALSE(m.formOpen());
        EXPECT_FALSE(hasMarkerLine(m)) << viaExit;
        EXPECT_EQ(m.list().item(0).substr(1, 8), "Entry 02");
        EXPECT_EQ(m.list().item(2).substr(1, 7), "Renamed");
        EXPECT_TRUE(m.list().visible());
        EXPECT_TRUE(m.shows("TOOLS"));
        EXPECT_TRUE(m.shows("Menu Items"));
        EXPECT_EQ(m.state.editRecNo, 0);
        EXPECT_FALSE(m.state.menuChanged);
    }
}

// The window on entry 03 of three, updated as it stands: leaving it rebuilds the list.
void updateEntry03(MaintScreen& m) {
    m.writeMenuFile(numberedEntries(3));
    m.onLine("Entry 03", "e");
    m.start();
    m.choose("UpdMnu");
    m.screen.key("Enter");
    m.run();
}

TEST(MaintenanceLeaving, TheControlBoxClosesWithoutLeavingMaintenance) {
    MaintScreen m;
    updateEntry03(m);
    addMarkerLine(m);
    m.screen.key("F8");
    m.screen.key("Enter");
    m.run();
    EXPECT_FALSE(m.formOpen());
    EXPECT_TRUE(hasMarkerLine(m)) << "no rebuild";
    EXPECT_EQ(m.state.editRecNo, 3);
    EXPECT_TRUE(m.state.menuChanged);
    // The next opening starts afresh; leaving it rebuilds what the earlier Update changed.
    m.screen.key("a");
    m.screen.check([&] { EXPECT_EQ(m.fields(), "      "); });
    m.screen.key("Esc");
    m.run();
    EXPECT_FALSE(hasMarkerLine(m));
    EXPECT_EQ(m.state.editRecNo, 0);
    EXPECT_FALSE(m.state.menuChanged);
}

TEST(MaintenanceLeaving, UnderTheHelpPanelThePanelStaysInViewAndTakesTheKeys) {
    MaintScreen m;
    updateEntry03(m);
    m.mainMenu.showHelpPanel();
    m.screen.key("Esc"); // leaves the maintenance window, which rebuilds the list
    m.run();
    ASSERT_FALSE(m.formOpen());
    EXPECT_TRUE(m.shows("Help Keys"));
    EXPECT_FALSE(m.list().visible());
    EXPECT_EQ(m.list().itemCount(), 3);
    m.screen.key("Down");
    m.screen.key("e"); // the list is out of sight: nothing to edit
    m.run();
    EXPECT_FALSE(m.formOpen());
    m.screen.key("Esc");
    m.run();
    EXPECT_FALSE(m.shows("Help Keys"));
    EXPECT_TRUE(m.list().visible());
    m.screen.key("Down");
    m.screen.key("e");
    m.run();
    EXPECT_TRUE(m.formOpen());
}

} // namespace
} // namespace maint::testing
