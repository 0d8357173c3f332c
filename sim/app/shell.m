#import "shell.h"
#import "app.h"
#include "sim_ui_pasteboard.h"
#import "commands.h"
#import "completion.h"
#include "sim_device.h"

#include <editline/readline.h>
#include <locale.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

/* Failed commands since the shell started, carried across a relaunch. */
static const char *const FailuresVariable = "SIM_SHELL_FAILURES";

/* One line from a pipe, read a byte at a time: nothing past the line is taken from the
 * input, so after a relaunch the new process reads on where this one stopped. NULL at
 * the end of the input. */
static char *ReadPipedLine(void)
{
  size_t length = 0, capacity = 128;
  char *line = malloc(capacity);
  char c;
  ssize_t got;
  while ((got = read(STDIN_FILENO, &c, 1)) == 1 && c != '\n') {
    if (length + 1 >= capacity) {
      capacity *= 2;
      line = realloc(line, capacity);
    }
    line[length++] = c;
  }
  if (got != 1 && length == 0) {
    free(line);
    return NULL;
  }
  line[length] = '\0';
  return line;
}

static NSString *HistoryPath(void)
{
  char path[4096];
  return sim_device_map_path("/var/mobile/Library/WeChat/shell_history", path, sizeof path) == 0
             ? [NSString stringWithUTF8String:path]
             : nil;
}

/* Ctrl-C at the prompt gives up the line being typed, as a terminal's shell does, rather than
 * ending the app; while a command runs it ends the app as before. */
static volatile sig_atomic_t atPrompt;
static volatile sig_atomic_t interrupted;

static void Interrupt(int signal)
{
  if (!atPrompt) {
    struct sigaction standard;
    memset(&standard, 0, sizeof standard);
    standard.sa_handler = SIG_DFL;
    sigaction(signal, &standard, NULL);
    raise(signal);
    return;
  }
  interrupted = 1;
}

static void CatchInterrupts(void)
{
  struct sigaction catcher;
  memset(&catcher, 0, sizeof catcher);
  catcher.sa_handler = Interrupt;
  sigemptyset(&catcher.sa_mask); /* no SA_RESTART: the read under readline() gives up */
  sigaction(SIGINT, &catcher, NULL);
}

/* Relaunching replaces this process by a new run of the program. */
static void Relaunch(char **argv, int failures)
{
  char count[32];
  snprintf(count, sizeof count, "%d", failures);
  sim_ui_pasteboard_hand_over();
  setenv(FailuresVariable, count, 1);
  fflush(NULL);
  execv("/proc/self/exe", argv);
  perror("WeChat: relaunch");
  exit(1);
}

int RunShell(AppSession *session, int echo, char **argv)
{
  BOOL terminal = isatty(STDIN_FILENO);
  const char *carried = getenv(FailuresVariable);
  int failures = carried != NULL ? atoi(carried) : 0;
  NSString *history = HistoryPath();
  if (terminal) {
    /* libedit needs the terminal's character set to edit Chinese titles. */
    if (setlocale(LC_ALL, "") == NULL || strstr(setlocale(LC_CTYPE, NULL), "UTF-8") == NULL) {
      setlocale(LC_CTYPE, "C.UTF-8");
    }
    using_history();
    InstallCompletion(session);
    if (history != nil) {
      read_history([history fileSystemRepresentation]);
    }
    Say(@"WeChat on the simulated device, with Velmute. help lists the commands; quit leaves.");
    CatchInterrupts();
  }
  while (!session->quitRequested && !session->relaunchRequested) {
    NSAutoreleasePool *pool = [[NSAutoreleasePool alloc] init];
    atPrompt = terminal;
    char *raw = terminal ? readline("WeChat> ") : ReadPipedLine();
    atPrompt = 0;
    if (raw == NULL && interrupted) {
      /* The line is given up: a fresh prompt on the next line. */
      interrupted = 0;
      printf("^C\n");
      [pool release];
      continue;
    }
    if (raw == NULL) {
      if (terminal) {
        printf("\n"); /* Ctrl-D: what comes after starts on a line of its own */
      }
      [pool release];
      break;
    }
    if (interrupted) {
      interrupted = 0;
      free(raw);
      printf("^C\n");
      [pool release];
      continue;
    }
    NSString *line = [NSString stringWithUTF8String:raw];
    if (line == nil) {
      line = @"";
      Say(@"error: the line is not UTF-8");
      failures++;
    }
    if (terminal && raw[0] != '\0') {
      add_history(raw);
      if (history != nil) {
        write_history([history fileSystemRepresentation]);
      }
    }
    free(raw);
    if (echo) {
      Say([@"> " stringByAppendingString:line]);
    }
    NSString *error = RunCommandLine(session, line, NO);
    if (error != nil) {
      Say([@"error: " stringByAppendingString:error]);
      failures++;
    }
    [pool release];
  }
  if (session->relaunchRequested) {
    Relaunch(argv, failures);
  }
  return !terminal && failures > 0 ? 1 : 0;
}
