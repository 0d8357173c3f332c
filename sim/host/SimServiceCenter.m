/* The service center under a name the library does not look for, as in a host that
 * renamed it: the same class, without +defaultCenter and -getService:. */
#define MMServiceCenter SimServiceCenter
#import "MMServiceCenter.m"
