#ifndef SIM_DEMO_H
#define SIM_DEMO_H

/* Boots nothing: call after sim_device_boot. Sets the user's settings, loads the tweaks,
 * replays the sync batches and prints what became of each message. Exit status. */
int sim_demo_scenario(int noticesOn);

#endif
