/* C view of the simulated device's general pasteboard (UIPasteboard), beside sim_ui.h: what
 * another app copied, put there by a test or the shell, and what an app of the device put
 * there. */
#ifndef SIM_UI_PASTEBOARD_H
#define SIM_UI_PASTEBOARD_H

#ifdef __cplusplus
extern "C" {
#endif

/* Puts `text` (UTF-8) on the pasteboard as its string, replacing what it held; NULL
 * empties it. */
void sim_ui_set_pasteboard(const char *text);
/* The pasteboard's string (malloc'd, as UTF-8; a string with no UTF-8 form reads as ""),
 * NULL when it holds none. */
char *sim_ui_pasteboard(void);

/* The pasteboard outlives the app, as the system's does: before the process is replaced by a
 * new run (a relaunch), its text is handed over in the environment, and the new run takes
 * it back. */
void sim_ui_pasteboard_hand_over(void);
void sim_ui_pasteboard_take_over(void);

#ifdef __cplusplus
}
#endif

#endif
