/* C view of an alert on the simulated device's top screen (UIAlertController), beside
 * sim_ui.h: sim_ui_draw shows it, sim_ui_tap taps its buttons by title, and this types. */
#ifndef SIM_UI_ALERT_H
#define SIM_UI_ALERT_H

#include "sim_ui.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Types `text` (UTF-8) into the first text field of the alert on top, replacing what it
 * held. SIM_UI_NOT_FOUND when no alert with a text field is on top. */
int sim_ui_type(const char *text);

#ifdef __cplusplus
}
#endif

#endif
