/* C view of the simulated device's screens, for C++ tests and the demo. Everything runs on
 * the calling thread, which stands for the main thread. Texts are UTF-8; returned char *
 * are malloc'd (free them), NULL when there is nothing to return.
 *
 * "The top screen" is what the user sees: the last controller presented modally (a
 * navigation controller's top page), else the top of the root navigation stack. */
#ifndef SIM_UI_H
#define SIM_UI_H

#ifdef __cplusplus
extern "C" {
#endif

enum {
  SIM_UI_OK = 0,
  SIM_UI_NOT_FOUND = -1,  /* nothing on the top screen has that title; no such contact */
  SIM_UI_WRONG_KIND = -2, /* tapping a switch row, flipping a row without a switch */
  SIM_UI_NO_SCREEN = -3,  /* sim_ui_launch has not run */
  SIM_UI_MISSING = -4     /* the host or the device lacks what it takes */
};

/* Scenes of the host's contact picker. */
enum { SIM_UI_SCENE_FRIENDS = 1, SIM_UI_SCENE_GROUP_CHATS = 2 };

/* A key window whose root is a new MMUINavigationController over the host's "我" page (a
 * row "设置" among others). Launching again replaces the whole UI. */
int sim_ui_launch(void);

/* Closes what is presented, returns to the "我" page and taps "设置". */
int sim_ui_open_settings(void);
/* The top screen's back button: its left bar button where it has one, else a pop.
 * SIM_UI_NOT_FOUND at the bottom of a stack. */
int sim_ui_back(void);

/* The top screen as text (format in sim/README.md). */
char *sim_ui_draw(void);
/* The top screen as a plain model, an NSDictionary (+1: release it):
 *   {title, back?, right?, sections: [{header?, footer?, rows: [{title, kind: "switch" |
 *   "value" | "check", on (switches), right?, disclosure, checked and user? (check rows:
 *   the contact's user name, which the screen does not show)}]}]}
 * BOOLs are NSNumbers; absent keys (?) mean nothing is shown there. NULL before launch. */
void *sim_ui_model(void);
/* Draws a model (as sim_ui_model returns) as sim_ui_draw does. */
char *sim_ui_draw_model(const void *model);

/* Taps what shows `title` on the top screen: a row (first match, top to bottom), else
 * the right bar button, else the left one or the back button; on an alert, its button. */
int sim_ui_tap(const char *title);
/* Taps the row at `index`, counting the model's rows across its sections from 0: for rows
 * that show the same title. */
int sim_ui_tap_row(int index);
/* Flips the switch of the row titled `title`; its action runs before this returns. */
int sim_ui_flip(const char *title);

/* Pushes the contact page (ContactSettingViewController) of the contact with this user
 * name onto the top screen's navigation stack. SIM_UI_NOT_FOUND without such a contact,
 * SIM_UI_MISSING on a host without the class. */
int sim_ui_open_contact(const char *userName);
/* Presents a picker the host opens for itself (its delegate is the host's, not ours)
 * over the top screen. */
int sim_ui_open_host_picker(int scene);
/* User names the last host-opened picker returned, one per line ("" for a record without
 * one); NULL when none returned yet or the last one was cancelled. */
char *sim_ui_host_picker_choice(void);

/* Copies the built wcplugins.dylib into the device root (after sim_device_boot), where
 * Velmute's loader opens it. 0 or -1. */
int sim_ui_install_plugin_manager(void);
/* The same under a prefix of the device's file system: "/var/jb" installs it where a
 * rootless jailbreak keeps it, "" as sim_ui_install_plugin_manager. */
int sim_ui_install_plugin_manager_under(const char *prefix);
/* Pushes the plugin manager's list page ("插件管理"); SIM_UI_MISSING when it is not loaded. */
int sim_ui_open_plugin_list(void);
/* How many times -registerControllerWithTitle:version:controller: was called; -1 when the
 * plugin manager is not loaded. */
int sim_ui_plugin_registration_count(void);
/* Registration `index` as "title\tversion\tcontroller". */
char *sim_ui_plugin_record(int index);

/* The top screen's shown title and its controller's class name. */
char *sim_ui_top_title(void);
char *sim_ui_top_class(void);
/* The top screen's controller itself (not retained), for a test to ask it more. */
void *sim_ui_top_controller(void);

/* Adds a contact (a group chat when the user name ends in "@chatroom") to the host's
 * contact service; nickName may be NULL. */
void sim_ui_add_contact(const char *userName, const char *nickName);
/* Takes the contact out of the host's contact service. */
void sim_ui_remove_contact(const char *userName);

#ifdef __cplusplus
}
#endif

#endif
