#ifndef QUORVANE_TESTS_SUPPORT_APPLICATIONIDENTITY_H
#define QUORVANE_TESTS_SUPPORT_APPLICATIONIDENTITY_H

namespace testsupport {
// Gives the test the organisation, name and version the program gives
// itself: the settings file's place and the audit records' header depend on
// them.
void SetApplicationIdentity();
} // namespace testsupport

#endif
