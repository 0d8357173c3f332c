#!/usr/bin/env bash
# install-test.sh SOURCE_DIR STAGED_ROOT WORK_DIR VERSION
#
# make install and make do as a tweak developer uses them, against a phone that is this
# machine seen through an SSH server of the test's own on the loopback address (its own host
# key, its own authorized key, a high port) and a dpkg with a package root of its own, so the
# machine's own dpkg database is never touched. The host app is a process of the test's own
# under a name of its own: nothing else running here is ended.
set -uo pipefail

source_dir=$1 staged=$2 work=$3 version=$4
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
expect_in() { # what text output
  grep -qF -- "$2" <<<"$3" || fail "$1: no \"$2\" in: $3"
}

rm -rf "$work" && mkdir -p "$work/packages" "$work/ssh" "$work/bin" || exit 1

# ---- the packages make package writes, as make-package.sh builds them from a staged root
for flavour in classic rootless; do
  "$source_dir/packaging/make-package.sh" --test-package --flavour "$flavour" --root "$staged" --version "$version" \
    --out "$work/packages" > /dev/null || { echo "make-package.sh failed for $flavour" >&2; exit 1; }
done
rootless=velmute-TEST-not-for-devices_${version}_iphoneos-arm64.deb

# ---- the phone's dpkg: a package root of its own, rootless (its dpkg takes iphoneos-arm64)
phone=$work/phone
make_phone() { # ROOT ARCHITECTURE...
  local root=$1 architecture
  shift
  mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers"
  touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
  for architecture in "$@"; do
    dpkg --root="$root" --log="$work/dpkg.log" --add-architecture "$architecture"
  done
}
make_phone "$phone" iphoneos-arm64
# The hooking platform the package depends on, as a stand-in package of its own.
mkdir -p "$work/substrate/DEBIAN"
printf 'Package: mobilesubstrate\nVersion: 0.9.7000\nArchitecture: iphoneos-arm64\nMaintainer: test <test@velmute.invalid>\nDescription: stand-in for the hooking platform\n' \
  > "$work/substrate/DEBIAN/control"
dpkg-deb --root-owner-group --build "$work/substrate" "$work/mobilesubstrate.deb" > /dev/null
dpkg --root="$phone" --log="$work/dpkg.log" --install "$work/mobilesubstrate.deb" > /dev/null || exit 1
phone_dpkg="dpkg --root=$phone --log=$work/dpkg.log"
machine_status=$(md5sum /var/lib/dpkg/status)

# ---- the SSH server: its own host key and authorized key, on the loopback address
ssh-keygen -q -t ed25519 -N '' -f "$work/ssh/host_key" || exit 1
ssh-keygen -q -t ed25519 -N '' -f "$work/ssh/client_key" || exit 1
cp "$work/ssh/client_key.pub" "$work/ssh/authorized_keys"
# sshd run as root insists on its privilege-separation folder, which the system's sshd
# service would make at its start.
[ "$(id -u)" != 0 ] || [ -d /run/sshd ] || install -d -m 0755 /run/sshd
sshd_pid=
stop_sshd() { [ -z "$sshd_pid" ] || kill "$sshd_pid" 2> /dev/null; }
host_app_pid=
trap 'stop_sshd; [ -z "$host_app_pid" ] || kill "$host_app_pid" 2> /dev/null' EXIT
for attempt in 1 2 3 4 5 6 7 8; do
  port=$((20000 + RANDOM % 40000))
  cat > "$work/ssh/sshd_config" <<CONFIG
Port $port
ListenAddress 127.0.0.1
HostKey $work/ssh/host_key
AuthorizedKeysFile $work/ssh/authorized_keys
PidFile $work/ssh/sshd.pid
AllowUsers $(id -un)
PermitRootLogin prohibit-password
PasswordAuthentication no
KbdInteractiveAuthentication no
UsePAM no
StrictModes no
LogLevel ERROR
CONFIG
  /usr/sbin/sshd -D -e -f "$work/ssh/sshd_config" 2> "$work/ssh/sshd.log" &
  sshd_pid=$!
  for wait in $(seq 50); do
    ssh-keyscan -p "$port" -t ed25519 127.0.0.1 > "$work/ssh/known_hosts" 2> /dev/null && [ -s "$work/ssh/known_hosts" ] && break
    kill -0 "$sshd_pid" 2> /dev/null || break
    sleep 0.1
  done
  [ -s "$work/ssh/known_hosts" ] && break
  stop_sshd
  sshd_pid=
done
[ -n "$sshd_pid" ] || { echo "no SSH server could be started: $(cat "$work/ssh/sshd.log")" >&2; exit 1; }
# The key the server answered with is its own, the one made above.
grep -qF "$(cut -d' ' -f2 "$work/ssh/host_key.pub")" "$work/ssh/known_hosts" || { echo "a server that is not the test's own answered on $port" >&2; exit 1; }

ssh_options="IdentityFile=$work/ssh/client_key IdentitiesOnly=yes UserKnownHostsFile=$work/ssh/known_hosts StrictHostKeyChecking=yes"
# The host app: a process of the test's own, under a name nothing else here has.
app=VmHost$$
cp "$(command -v sleep)" "$work/bin/$app"
start_app() {
  "$work/bin/$app" 300 &
  host_app_pid=$!
  disown
}

run_make() { # TARGET VARIABLES...: output in $out, status in $status
  out=$(cd "$work" && make --no-print-directory -C "$source_dir" "$@" DEVICE_USER="$(id -un)" \
          DEVICE_SSH_OPTIONS="$ssh_options" HOST_APP="$app" 2>&1)
  status=$?
}
leftover_copies() { find /tmp -maxdepth 1 -name 'velmute-install-*.deb' 2> /dev/null; }

# ---- make install: the package the phone takes, copied, installed, the app ended
start_app
run_make install DEVICE=127.0.0.1 DEVICE_PORT="$port" DEVICE_DPKG="$phone_dpkg" PACKAGES="$work/packages"
[ "$status" = 0 ] || fail "make install: status $status: $out"
expect_in "make install" "Installing $rootless on $(id -un)@127.0.0.1:$port (its dpkg takes $(dpkg --print-architecture) iphoneos-arm64)" "$out"
expect_in "make install" "Ended $app on 127.0.0.1: its next start loads the library." "$out"
[ "$(dpkg-query --admindir="$phone/var/lib/dpkg" -W -f='${Status} ${Version} ${Architecture}' com.velmute.velmute 2>&1)" = \
  "install ok installed $version iphoneos-arm64" ] || fail "the phone's dpkg does not hold the rootless package installed"
library=var/jb/Library/MobileSubstrate/DynamicLibraries
cmp -s "$staged/Library/MobileSubstrate/DynamicLibraries/Velmute.dylib" "$phone/$library/Velmute.dylib" ||
  fail "the phone has no $library/Velmute.dylib, or another one"
[ ! -e "$phone/Library/MobileSubstrate/DynamicLibraries/Velmute.dylib" ] || fail "the classic package was installed too"
sleep 0.2
! kill -0 "$host_app_pid" 2> /dev/null || fail "the host app $app was not ended"
host_app_pid=
[ -z "$(leftover_copies)" ] || fail "the copy sent to the phone was left behind: $(leftover_copies)"

# ---- again, the app not running: installed over itself, and said so
run_make install DEVICE=127.0.0.1:"$port" DEVICE_DPKG="$phone_dpkg" PACKAGES="$work/packages"
[ "$status" = 0 ] || fail "make install over the installed package: status $status: $out"
expect_in "make install, app not running" "$app was not running on 127.0.0.1: its next start loads the library." "$out"

# ---- refusals: each says why, and the phone is left as it was
before=$(dpkg-query --admindir="$phone/var/lib/dpkg" -W -f='${Status} ${Version}\n' com.velmute.velmute)
classic_phone=$work/classic-phone
make_phone "$classic_phone"
mkdir -p "$work/no-packages"
# make do's packaging step is given nothing to install (DEVICE_PACKAGES=): the test never
# installs the device build's tools.
cat > "$work/refusals" <<CASES
no phone named|make install: name the phone: make install DEVICE=host|install
no package built|holds no package: build one with make package (make do builds and installs)|install DEVICE=127.0.0.1 DEVICE_PORT=$port PACKAGES=$work/no-packages
no package for the phone's architecture|none of the packages in $work/packages is built for it:|install DEVICE=127.0.0.1 DEVICE_PORT=$port PACKAGES=$work/packages DEVICE_DPKG=dpkg@SP@--root=$classic_phone
no server on the port|could not ask $(id -un)@127.0.0.1:1's dpkg for its architectures over ssh:|install DEVICE=127.0.0.1 DEVICE_PORT=1 PACKAGES=$work/packages
a host that reads as an option|'-oProxyCommand=x' is not a host name or address|install DEVICE=-oProxyCommand=x PACKAGES=$work/packages
a process name for the phone's shell|'x;reboot' is not a process name|install DEVICE=127.0.0.1 DEVICE_PORT=$port PACKAGES=$work/packages HOST_APP=x;reboot
make do stops when packaging fails|make package: no device build in $work/no-build.|do DEVICE=127.0.0.1 DEVICE_PORT=$port DEVICE_BUILD=$work/no-build PACKAGES=$work/packages DEVICE_PACKAGES= DEVICE_COMMANDS=
CASES
while IFS='|' read -r name message words; do
  # shellcheck disable=SC2086 # the case's words; @SP@ stands for a space inside one
  args=()
  for word in $words; do args+=("${word//@SP@/ }"); done
  run_make "${args[@]}"
  [ "$status" != 0 ] || fail "$name: make ${args[*]} succeeded: $out"
  expect_in "$name" "$message" "$out"
  case $out in *Installing*) fail "$name: it went on to install: $out" ;; esac
done < "$work/refusals"
[ "$(dpkg-query --admindir="$phone/var/lib/dpkg" -W -f='${Status} ${Version}\n' com.velmute.velmute)" = "$before" ] ||
  fail "a refused install changed the phone's dpkg"
[ "$(md5sum /var/lib/dpkg/status)" = "$machine_status" ] || fail "this machine's own dpkg database changed"

[ "$failures" = 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
echo "make install put the package the phone takes on it over ssh and ended the app; every refusal said why"
