#ifndef SIM_DEMO_SCREENS_H
#define SIM_DEMO_SCREENS_H

/* The user's walk through the screens, after the tweaks are loaded: the host's settings
 * page and its entry, Velmute's settings screen where the switches are turned on (the
 * reminder switch only when noticesOn) and the room and user lists are chosen in the host's
 * contact picker, a member blocked from their contact page, and the same screen from the
 * plugin manager's list.
 * Prints each screen as drawn; returns how many things looked other than expected. */
int sim_demo_walk_screens(int noticesOn);

#endif
