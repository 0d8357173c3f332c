/* The parts of a scenario file: checking its fields and its expectations. */
#ifndef SIM_APP_SCENARIO_CHECK_H
#define SIM_APP_SCENARIO_CHECK_H

#import <Foundation/Foundation.h>

@class AddressBook;
@class AppSession;
@class ScenarioDocument;

/* A scenario as checked: the address book, the settings to store (setting name -> value)
 * and the steps. */
@interface Scenario : NSObject {
@public
  ScenarioDocument *document; /* the file as read, for places and steps as written */
  AddressBook *book;
  NSDictionary *settings; /* NSValue(const StoredSetting *) -> NSNumber / NSArray */
  NSArray *steps;         /* NSString commands and NSDictionary expectations */
  NSArray *warnings;      /* what is odd in the settings, though sound (ListWarnings) */
  BOOL pluginManager;
}
/* The scenario in `data`, or nil with *error naming the place (steps[3], settings.notices,
 * contacts[1].user; a line and column where the JSON itself is wrong) and the problem. */
+ (Scenario *)scenarioFromData:(NSData *)data error:(NSString **)error;
@end

/* Checks a step's {"expect": {...}} object, found at `path` in `document`; nil or the
 * problem (its place inside it). */
NSString *CheckExpectation(id expectation, AddressBook *book, ScenarioDocument *document, NSArray *path);
/* Compares the app with a checked expectation; nil when it holds, else what differed. */
NSString *Unmet(NSDictionary *expectation, AppSession *session);

#endif
