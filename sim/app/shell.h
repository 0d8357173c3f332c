/* The interactive shell: reads command lines from a terminal (line editing and history
 * through libedit) or, without a prompt, from a pipe, and runs them until quit or the end
 * of the input. */
#ifndef SIM_APP_SHELL_H
#define SIM_APP_SHELL_H

@class AppSession;

/* `echo` prints each line read as "> line" before its output, so a piped run reads as a
 * transcript. Returns the exit status: 1 when reading from a pipe and a command failed.
 * `relaunch` re-executes `argv` (the program's own), which continues reading the same
 * input. */
int RunShell(AppSession *session, int echo, char **argv);

#endif
