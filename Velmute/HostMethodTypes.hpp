// The host's methods checked against the types the library sends them, at load.
#pragma once

namespace velmute {

// Asks what each feature asks of a host class the process names before the feature uses it:
// a method of the host whose types differ from what the library sends is said in the log
// now, once, and the feature behind it stays off from the start. Methods of classes known
// only from an object (a contact record, a navigation controller) are checked at their
// first send the same way.
void checkHostMethodTypes();

}  // namespace velmute
