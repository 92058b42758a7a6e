#pragma once

// Creates the application's main form and runs it until it closes. Returns 0
// after a normal close and 1 when an exception reached it (it was shown).
int RunProgressDemo();
