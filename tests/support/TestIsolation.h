#pragma once
// Keeps the tests of one test program apart, as they all run in one process
// when the program runs whole: every test starts with folders of its own
// (testenv::StartTestFolders) and a scripted user that forgot what an
// earlier test left, and ends with the scripted steps it left waiting ended,
// failing when a step it required never ran or an answer it queued was never
// asked for; then its folders are removed.

namespace testisolation {

// Installs the listener; called by the test mains after InitGoogleMock.
void Install();

}  // namespace testisolation
