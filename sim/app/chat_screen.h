/* A chat as the host shows it, for a picture: what reached the host's message store, by
 * sending time, with the notices among the messages (what was dropped never reached it, so
 * it is not there). */
#ifndef SIM_APP_CHAT_SCREEN_H
#define SIM_APP_CHAT_SCREEN_H

#import <Foundation/Foundation.h>

@class AddressBook;

/* The chat `chat` (a user name) as a screen model for sim_screenshot_png: {title, back,
 * messages: [{kind: "message", sender?, text} | {kind: "notice", runs}]}. */
NSDictionary *ChatScreenModel(NSString *chat, AddressBook *book);

#endif
