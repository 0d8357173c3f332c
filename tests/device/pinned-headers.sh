# Sourced by the device tests that fetch Apple's headers: the package, version and checksum
# the build pins, read from where the build pins them ($source is the source folder).
pinned() { sed -n "s/^set(VELMUTE_APPLE_HEADERS_$1 \"\(.*\)\")$/\1/p" "$source/cmake/ios/AppleHeaders.cmake"; }
package=$(pinned PACKAGE) version=$(pinned VERSION) sha256=$(pinned SHA256)
