#include "platform/net/address_keys.h"

#include <gmock/gmock.h>

namespace saltmere {
namespace {

TEST(AddressKeysTest, AnIpv6AddressCountsByItsLineAndItsBlockAndAnIpv4OneAsItIs) {
  struct Case {
    const char* address;
    const char* line;
    const char* wide;
  };
  const Case cases[] = {
      {"203.0.113.7", "203.0.113.7", ""},
      {"::ffff:203.0.113.7", "203.0.113.7", ""},
      {"2001:db8:1:2:3:4:5:6", "2001:db8:1:2::/64", "2001:db8:1::/48"},
      // Every spelling of one line is one key.
      {"2001:0DB8:0001:0002:0:0:0:1", "2001:db8:1:2::/64", "2001:db8:1::/48"},
      {"2001:db8:0:0:ffff::1", "2001:db8::/64", "2001:db8::/48"},
      {"::1", "::/64", "::/48"},
      // A link-local address counts within its link's zone.
      {"fe80::1:2:3:4%eth0", "fe80::/64%eth0", "fe80::/48%eth0"},
      {"fe80::9%eth1", "fe80::/64%eth1", "fe80::/48%eth1"},
      // What is no address stays its own key; the empty one is counted by nothing.
      {"fe80::zz%eth0", "fe80::zz%eth0", ""},
      {"not an address", "not an address", ""},
      {"", "", ""},
  };
  for (const Case& wanted : cases) {
    const AddressKeys keys = KeysOf(wanted.address);
    EXPECT_EQ(keys.line, wanted.line) << wanted.address;
    EXPECT_EQ(keys.wide, wanted.wide) << wanted.address;
  }
}

}  // namespace
}  // namespace saltmere
