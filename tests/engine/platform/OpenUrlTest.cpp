/*
 * Runs a table of addresses through the headless opener and checks which ones it accepts. An
 * accepted address must be recorded exactly as given with nothing logged; a refused one must leave
 * the record empty and log a warning that holds the reason in its row. The opener and log capture
 * are made anew for every row, so no result carries over.
 */
#include "engine/platform/services/OpenUrl.h"
#include "engine/core/LogCapture.h"
#include "engine/platform/services/HeadlessOpenUrl.h"
#include <gtest/gtest.h>

using namespace engine;

namespace
{
TEST(OpenUrlCheck, OnlyWebAddressesWithAHostPass)
{
    struct Case
    {
        const char* address;
        bool allowed;
        const char* reason; // the log line when refused
    };
    // The message gives the scheme in lower case, so JavaScript is logged as javascript, while the
    // other refusals repeat the address as typed. The exception is the line break in the last row,
    // which is logged as a question mark and so cannot split the warning into two lines.
    const Case cases[] = {
        {"https://example.org/privacy", true, ""},
        {"http://example.org", true, ""},
        {"HTTP://EXAMPLE.ORG/Path", true, ""}, // schemes are case-insensitive
        {"https://user@example.org:8080/a?b#c", true, ""},
        {"file:///etc/passwd", false, "Refusing to open address with scheme: file"},
        {"javascript:alert(1)", false, "Refusing to open address with scheme: javascript"},
        {"JavaScript:alert(1)", false, "Refusing to open address with scheme: javascript"},
        {"ftp://example.org", false, "Refusing to open address with scheme: ftp"},
        {"mailto:someone@example.org", false, "Refusing to open address with scheme: mailto"},
        {"", false, "Refusing to open an empty address"},
        {"privacy.html", false, "Refusing to open address without a scheme: privacy.html"},
        {"/usr/bin/xterm", false, "Refusing to open address without a scheme: /usr/bin/xterm"},
        {"../policy:1", false, "Refusing to open address without a scheme: ../policy:1"},
        {"HTTP://", false, "Refusing to open address without a host: HTTP://"},
        {"https:example.org", false, "Refusing to open address without a host: https:example.org"},
        {"https://:80/x", false, "Refusing to open address without a host: https://:80/x"},
        {"https://example.org/a b", false, "Refusing to open malformed address: https://example.org/a b"},
        {"https://example.org/\n--arg", false,
         "Refusing to open malformed address: https://example.org/?--arg"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.address);
        LogCapture log;
        HeadlessOpenUrl opener;
        EXPECT_EQ(opener.Open(c.address), c.allowed);
        if (c.allowed)
        {
            // Stops the test on an empty record, because the next check reads element 0.
            ASSERT_EQ(opener.Opened().size(), 1u);
            EXPECT_EQ(opener.Opened()[0], c.address);
            EXPECT_TRUE(log.Lines().empty());
        }
        else
        {
            EXPECT_TRUE(opener.Opened().empty());
            EXPECT_TRUE(log.Contains(LogLevel::Warning, c.reason));
        }
    }
}
} // namespace
