#!/usr/bin/env bash
# install-package.sh --device [USER@]HOST[:PORT] [options] (--package FILE | --packages DIR)
#
# Installs Velmute's package on a jailbroken phone over SSH, as `make install` does: asks the
# phone's dpkg which architectures it takes, picks the package built for it (from DIR, as
# `make package` writes them: classic iphoneos-arm, rootless iphoneos-arm64), copies it over
# the SSH connection, installs it with `dpkg -i`, and ends the host app so that its next
# start loads the library.
#
# Options:
#   --port PORT         the SSH port (default 22; a port in --device comes first)
#   --user USER         who logs in (default root: dpkg installs as root)
#   --ssh-option OPT    passed to ssh as -o OPT (repeatable), e.g. IdentityFile=~/.ssh/phone
#   --dpkg COMMAND      the phone's dpkg (default dpkg), with options of its own
#   --app NAME          the process ended after the install (default WeChat)
# Needs ssh and dpkg-deb here; sh, cat, dpkg and killall on the phone.
set -uo pipefail

usage="usage: install-package.sh --device [USER@]HOST[:PORT] [--port PORT] [--user USER] [--ssh-option OPT]... [--dpkg COMMAND] [--app NAME] (--package FILE | --packages DIR)"
die() { echo "install-package.sh: $*" >&2; exit "${status:-1}"; }

device= port= user=root dpkg_command=dpkg app=WeChat package= packages=
ssh_options=()
while [ $# -gt 0 ]; do
  case $1 in
    --help|-h) sed -n '2,/^set /p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    --device|--port|--user|--ssh-option|--dpkg|--app|--package|--packages)
      [ $# -ge 2 ] || status=2 die "$1 needs a value"$'\n'"$usage" ;;&
    --device) device=$2; shift 2 ;;
    --port) port=$2; shift 2 ;;
    --user) user=$2; shift 2 ;;
    --ssh-option) ssh_options+=(-o "$2"); shift 2 ;;
    --dpkg) dpkg_command=$2; shift 2 ;;
    --app) app=$2; shift 2 ;;
    --package) package=$2; shift 2 ;;
    --packages) packages=$2; shift 2 ;;
    *) status=2 die "unknown argument '$1'"$'\n'"$usage" ;;
  esac
done
[ -n "$device" ] || status=2 die "name the phone: --device HOST (make install DEVICE=HOST)"$'\n'"$usage"
[ -n "$package" ] || [ -n "$packages" ] || status=2 die "give --package FILE or --packages DIR"$'\n'"$usage"

# [USER@]HOST[:PORT]; the parts go to ssh as they are, so none may read as an option.
case $device in *@*) user=${device%%@*}; device=${device#*@} ;; esac
case $device in *:*) port=${device##*:}; device=${device%:*} ;; esac
port=${port:-22}
case $device in -*|*[!A-Za-z0-9.:_-]*|'') status=2 die "'$device' is not a host name or address" ;; esac
case $user in -*|*[!A-Za-z0-9._-]*|'') status=2 die "'$user' is not a user name" ;; esac
case $port in *[!0-9]*|'') status=2 die "'$port' is not a port" ;; esac
# The name goes into the phone's shell command.
case $app in -*|*[!A-Za-z0-9._-]*|'') status=2 die "'$app' is not a process name" ;; esac

ssh_to_device() {
  ssh -p "$port" -o BatchMode=yes -o ConnectTimeout=10 "${ssh_options[@]}" -- "$user@$device" "$@"
}

architecture_of() { dpkg-deb --field "$1" Architecture 2>/dev/null; }

# What the phone's dpkg installs: its own architecture first, then those added to it.
errors=$(mktemp) || die "cannot make a temporary file"
trap 'rm -f "$errors"' EXIT
if ! taken=$(ssh_to_device "$dpkg_command --print-architecture && $dpkg_command --print-foreign-architectures" 2> "$errors"); then
  die "could not ask $user@$device:$port's dpkg for its architectures over ssh:"$'\n'"  $(cat "$errors")"
fi
# shellcheck disable=SC2086 # one line of words
taken=$(echo $taken)

if [ -z "$package" ]; then
  candidates=("$packages"/*.deb)
  [ -e "${candidates[0]}" ] || die "$packages holds no package: build one with make package (make do builds and installs)"
  for architecture in $taken; do
    for candidate in "${candidates[@]}"; do
      if [ "$(architecture_of "$candidate")" = "$architecture" ]; then
        package=$candidate
        break 2
      fi
    done
  done
  if [ -z "$package" ]; then
    built=$(for candidate in "${candidates[@]}"; do echo "$(basename "$candidate") ($(architecture_of "$candidate"))"; done)
    die "the phone's dpkg takes ${taken:-nothing it says}; none of the packages in $packages is built for it:"$'\n'"$built"
  fi
fi
[ -f "$package" ] || die "$package is not a file"
architecture=$(architecture_of "$package") || die "$package is not a package dpkg-deb can read"
case " $taken " in
  *" $architecture "*) ;;
  *) die "$(basename "$package") is built for $architecture; the phone's dpkg takes $taken" ;;
esac

remote=/tmp/velmute-install-$$-$RANDOM.deb
echo "Installing $(basename "$package") on $user@$device:$port (its dpkg takes $taken)"
# One connection copies the package, installs it and removes the copy; then the app ends.
if ! ssh_to_device "cat > $remote && $dpkg_command -i $remote; installed=\$?; rm -f $remote; exit \$installed" < "$package"; then
  die "dpkg -i did not install $(basename "$package") on $device: the phone is as dpkg left it (above)"
fi
ssh_to_device "killall -9 $app" 2> "$errors"
case $? in
  0) echo "Ended $app on $device: its next start loads the library." ;;
  255) die "installed, but could not end $app over ssh: $(cat "$errors")" ;;
  *) echo "$app was not running on $device: its next start loads the library." ;;
esac
